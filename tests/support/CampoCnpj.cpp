/*
 * Sends each CNPJ to the field as key events, so its mask and validation act as they do for a
 * user, then compares the resulting text.
 */
#include "support/CampoCnpj.h"

#include "support/Modal.h"

#include <QLineEdit>
#include <gtest/gtest.h>

void ConferirCampoCnpj(QLineEdit *Campo)
{
    ASSERT_NE(Campo, nullptr);
    struct Caso
    {
        const char *digitado, *guardado;
    };
    // In the last case X is refused and 5 takes the first check digit's place.
    const Caso casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"12ABC34501DE35", "12.ABC.345/01DE-35"},
        {"12abc34501de35", "12.ABC.345/01DE-35"},
        {"12ABC34501DEX5", "12.ABC.345/01DE-5"},
    };
    for (const Caso &c : casos) {
        Campo->clear();
        Campo->setCursorPosition(0);
        digitar(Campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(Campo->text(), QString::fromLatin1(c.guardado)) << c.digitado << " in " << Campo->objectName().toStdString();
    }
}
