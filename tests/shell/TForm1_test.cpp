// The installation screen: its defaults, and that nothing connects to a database server.
#include "platform/kit/MessageService.h"
#include "shell/AppData.h"
#include "shell/TForm1.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Compares each field with its expected default and limit, then checks that accepting only shows a
// stop message and that cancelling marks the session as cancelled.
TEST(InstallationScreen, DefaultsAndNoServerConnection)
{
    AppData::Reset();
    TForm1 form;
    form.EnsureCreated();
    struct Case {
        const char* caption;
        const char* value;
        // 32767 is the QLineEdit default, so those fields have no limit of their own. The path
        // limits equal the length of their default: "C:\CDF_DORVAN\SAT" has 17 characters, the
        // other two 18.
        int limit;
    };
    const Case cases[] = {
        {"Servidor", "", 32767},
        {"Base de Datos", "CDF_DORVAN", 32767},
        {"Clave sa", "", 32767},
        {"Archivos SAT", "C:\\CDF_DORVAN\\SAT", 17},
        {"Archivos Temporales", "C:\\CDF_DORVAN\\DATA", 18},
        {"Archivos TXT (Reportes Mensuales)", "C:\\CDF_DORVAN\\REPS", 18},
    };
    for (const Case& c : cases) {
        QLineEdit* field = form.Field(QString::fromUtf8(c.caption));
        ASSERT_TRUE(field) << c.caption;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.value)) << c.caption;
        EXPECT_EQ(field->maxLength(), c.limit) << c.caption;
    }
    EXPECT_EQ(form.Field("Clave sa")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.oBtnSiguiente->isHidden());

    ScriptedAnswerer answers;
    form.Aceptar();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].kind, MsgKind::Stop);
    // Accepting must not leave the cancelled id behind.
    EXPECT_NE(AppData::Get().nId_Usuario, AppData::CancelledLoginId);
    form.Cancela();
    EXPECT_EQ(AppData::Get().nId_Usuario, AppData::CancelledLoginId);
    // Removes the cancelled id, so that later tests in the same process do not start with it.
    AppData::Reset();
}

}  // namespace
