#pragma once
// The demo store on a fresh database with a central data module as terminal 1, a fixed clock
// (today, 10:00) and a fiscal printer that keeps its own state.
#include "cash/ECFCaixa.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <functional>

// A fiscal printer with the state a real one keeps: day, coupon numbers, the open coupon and
// its items, every cancellation and supply.
class ECFFalso : public ECFCaixa
{
public:
    bool ligado = true;
    bool diaAberto = false;
    bool zPendente = false;
    int coo = 100;
    bool cupomAberto = false;
    int ultimoItem = 0;
    QString dataMovimento;   // as the printer gives it; empty: no movement date
    int cancelamentos = 0;
    int reducoes = 0;
    QStringList aberturas;   // amounts of the day openings
    QStringList suprimentos; // amounts of the supplies
    QStringList sangrias;    // amounts of the withdrawals
    QStringList registros;   // legal records written by the recovery ("CN:000123")
    std::function<void()> durante; // runs inside the day opening (another PC at work)

    bool VerificaECFLigado() override { return ligado; }
    bool ZPendente(bool &p) override { p = zPendente; return ligado; }
    void EmitirReducaoZ() override { if (ligado) { zPendente = false; diaAberto = false; ++reducoes; ++coo; } }
    bool AberturaDoDia(const QString &valor, const QString &) override
    {
        if (durante) {
            // The hook may clear itself while it runs: run a copy so its captures outlive it.
            const std::function<void()> hook = durante;
            hook();
        }
        if (!ligado) return false;
        diaAberto = true; ++coo; aberturas << valor; return true;
    }
    bool Suprimento(const QString &valor, const QString &, QString &c) override
    {
        if (!ligado) return false;
        ++coo; suprimentos << valor; c = QString::number(coo); return true;
    }
    bool Sangria(const QString &valor, QString &c) override
    {
        if (!ligado) return false;
        ++coo; sangrias << valor; c = QString::number(coo); return true;
    }
    bool NumeroCupom(QString &c) override { if (!ligado) return false; c = QString::number(coo); return true; }
    bool DataMovimento(QString &d) override { if (!ligado) return false; d = dataMovimento; return true; }
    bool UltimoItemVendido(int &i, bool) override { if (!ligado) return false; i = ultimoItem; return true; }
    bool CancelarCupom(const QString &) override
    {
        if (!ligado) return false;
        ++cancelamentos; cupomAberto = false; ultimoItem = 0; ++coo; return true;
    }
    bool CupomAberto(bool &a) override { if (!ligado) return false; a = cupomAberto; return true; }
    bool CancelarCupomAberto() override
    {
        // An open coupon is cancelled in place: it keeps its COO.
        if (!ligado || !cupomAberto) return false;
        ++cancelamentos; cupomAberto = false; ultimoItem = 0; return true;
    }
    bool RegistrarDocumento(const QString &tipo, const QString &c, const QString &) override
    {
        if (!ligado) return false;
        if (!registros.contains(tipo + QLatin1Char(':') + c))
            registros << tipo + QLatin1Char(':') + c;
        return true;
    }
    bool FecharCupomNFV(const QString &) override { return ligado; }
    bool EstornarCNFV() override { return ligado; }
    bool PDVAtualizarGT(const QString &) override { return true; }
};

// What the operator reads when an opening of the cash register is done.
inline const QString kAberturaRealizada =
    QStringLiteral("A abertura do caixa foi realizada com sucesso.\rO sistema será reinicializado para acesso do operador de caixa.");

class CaixaFixture : public ::testing::Test
{
protected:
    static QDate hoje();
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    void definirConfig(const QString &chave, const QString &valor);
    // A sale row (and items of product 1 when qtdItens > 0).
    void venda(const QDate &data, int controle, int tipo, const QString &situacao, int pdv = 1, int abertura = 1,
               int qtdItens = 0);
    void abrirDia(const QDate &data, const QString &aberto = QStringLiteral("S"));
    void abrirCaixa(const QDate &data, int pdv, int abertura, const QString &situacao = QStringLiteral("A"),
                    Currency fundo = Currency());
    // Today's day and terminal 1's opening 1 with that fund, known to the module as the current one.
    void caixaAbertoHoje(Currency fundo);

    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    ECFFalso ecf;

private:
    std::function<void()> m_compactarLogs;
    std::function<bool(int &)> m_limpezaLog;
};
