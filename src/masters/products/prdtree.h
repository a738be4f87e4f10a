#pragma once
// The product tree of a company (root "Group", main groups, sub groups,
// products), its node keys, the buttons each kind of node enables, and the
// deletions of sub groups, main groups and products with the test that no
// year of the company uses a product.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::masters::products {

// Node keys: the root "G"; a main group "'G12'", a sub group "'S12'", a product "'P12'".
inline const QString RootKey = QStringLiteral("G");
inline const QString RootText = QStringLiteral("Group");
QString mainGroupKey(long id);
QString subGroupKey(long id);
QString productKey(long id);

enum class NodeKind { None, Root, MainGroup, SubGroup, Product };
// The kind of a key: the root by its key alone, else by its second character.
NodeKind kindOfKey(const QString& key);
// The kind letter of a key ("G", "S", "P"; "" for the root).
QString kindLetter(const QString& key);
// The id of a key: its characters from the third up to the last; 0 for the root.
long idOfKey(const QString& key);

struct TreeNode {
    QString parentKey;  // empty for the root
    QString key;
    QString text;
};

struct TreeData {
    std::vector<TreeNode> nodes;  // parents before their children, siblings in name order
    int mainGroups = 0, subGroups = 0, products = 0;
    // Whether some main group has no sub group, some sub group no product.
    bool mainWithoutSub = false, subWithoutProduct = false;
};

// The company's tree, read in three ordered queries. No main group: no node at all.
TreeData loadTree(db::Connection& mst, int companyId);

// Buttons of the product master window.
struct Buttons {
    bool addMain = false, editMain = false, deleteMain = false;
    bool addSub = false, editSub = false, deleteSub = false;
    bool addProduct = false, editProduct = false, deleteProduct = false;
    bool rate = false, tax = false, unitCnv = false;
    bool operator==(const Buttons&) const = default;
};
// What a chosen node enables; None (nothing chosen, or no tree) enables Add Main only.
Buttons buttonsFor(NodeKind kind);

// Children tests of the deletions.
bool IsMainGrpEmpty(db::Connection& mst, long mainGroupId);
bool IsSubGrpEmpty(db::Connection& mst, long subGroupId);

// Deletes a group in one transaction, testing again inside it that it is
// still empty; false (nothing deleted) when it has children or is gone.
bool deleteMainGroup(db::Connection& mst, long mainGroupId);
bool deleteSubGroup(db::Connection& mst, long subGroupId);

// Deletes a product and every row that hangs on its id (extra-field values,
// suppliers, unit conversions, taxes, rates, godown rates and levels) in one
// transaction, so a product that later takes the id starts clean.
void deleteProduct(db::Connection& mst, long productId);

struct ProductUse {
    enum Result {
        Free,         // no year uses the product
        Used,         // "There are some transactions for this product, therefore it can not be deleted."
        FileMissing,  // "File " + fileName + " not found"
        Failed,       // any other error: not deleted, no message
    } result = Free;
    QString fileName;
};

// Looks at every year file of the company (plain names in `folder` only) for
// the product's item-document lines, stock lines, opening stock, batches and
// book lines; a table missing from a file counts as no rows.
ProductUse ChkPrdInUse(db::Connection& sys, const QString& folder, int companyId, long productId);

// The product's sub group and that sub group's main group (0 when unknown).
struct ProductPlace {
    long subGroupId = 0;
    long mainGroupId = 0;
};
ProductPlace placeOfProduct(db::Connection& mst, long productId);

} // namespace vv::masters::products
