#pragma once
// "Change Edit/Del Password": the one password that the edit/delete guard asks for.

#include "app/users/passwordwindow.h"

namespace vv::app {

class frmChnPwdEdt : public PasswordWindow {
    Q_OBJECT
public:
    explicit frmChnPwdEdt(QWidget* parent = nullptr);
    bool save() override;
};

} // namespace vv::app
