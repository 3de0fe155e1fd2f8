#pragma once
// A counter terminal (PDV 3) entering paper notes: the manual sale module made, and a payment
// screen that pays the whole note in cash and stores it as the real screen does.
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TmdManual;

class ManualTeste : public TerminalBalcaoTeste
{
protected:
    explicit ManualTeste(const char *demo = nullptr) : TerminalBalcaoTeste(demo) {}
    void SetUp() override;
    void TearDown() override;

    // The note's header in the module, as the screens fill it.
    void nota(int numero, const QString &serie = QStringLiteral("1"), const QString &subserie = QStringLiteral("A"), int tipo = 1);
    // Looks the code up and launches it with that rate; false when refused.
    bool lancar(const QString &codigo, const QString &qtde = QStringLiteral("1"), const QString &aliquota = QStringLiteral("18,00"),
                const QString &modo = QStringLiteral("D"));
    // A finished fiscal sale of another type that printed coupon `coo` on printer `serie`.
    void cupomFiscal(int VEN_CONTROLE, const QDate &data, int pdv, const QString &serie, const QString &coo, int tipo = 1,
                     const char *situacao = "F");
    // A stored manual note (sale type 5) with its VENDAMANUAL row.
    void notaGravada(int VEN_CONTROLE, const QDate &data, int pdv, int numero, const QString &serie, const QString &subserie,
                     const char *situacao = "F", const QString &ecf = {}, const QString &coo = {});
    int contar(const QString &sql, const SqlParams &params = {});
    // The items of a stored sale in launch order, each as product/main item/cancelled/rate.
    QStringList itensGravados(int VEN_CONTROLE);

    TmdManual *man = nullptr;
    bool pagar = true; // the payment screen closes the note
};
