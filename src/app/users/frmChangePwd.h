#pragma once
// "Change Password": the logged-in user's own password (the super user's
// usPass, any other user's UserPass).

#include "app/users/passwordwindow.h"

namespace vv::app {

class frmChangePwd : public PasswordWindow {
    Q_OBJECT
public:
    explicit frmChangePwd(QWidget* parent = nullptr);
    bool save() override;

protected:
    void load() override;
};

} // namespace vv::app
