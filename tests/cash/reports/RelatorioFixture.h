#pragma once
// A store with one closed cash opening of terminal 1 whose sales, payments, discounts,
// cancellations, supplies, withdrawals, vouchers and account sales are known, and helpers to
// print the cash reports of it to a file port at a given width.
#include "cash/reports/RelatorioCaixa.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class RelatorioFixture : public ::testing::Test
{
protected:
    static QDate dia() { return QDate(2026, 3, 10); }
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    void definirConfig(const QString &chave, const QString &valor);
    // Printer profile of the report code on terminal 1, writing to a file; the path.
    QString perfil(int relatorio, int tipoColuna, const QString &termica = QStringLiteral("S"));
    // The catalogue, people, payment methods and the opening, without movement.
    void cadastros();
    // The known movement of opening 1 (and noise in other openings and states).
    void movimento();
    // Stock items, their positions, technical sheets and cost basis, the losses and receipts of
    // the day (and of the day before), and sales of openings that are still open.
    void estoque();
    // The known movement with opening 1 counted: cash 125,00 expected and 120,00 counted, card
    // 35,00 both.
    void movimentoContado();
    // Counted and expected amounts of one opening's payment method.
    void contagem(const QDate &data, int pdv, int abertura, int finalizador, Currency sistema, Currency manual);
    // A sale row with its mode row.
    void venda(int controle, int tipo, Currency bruto, const SqlParams &extra = {}, const QString &situacao = QStringLiteral("F"),
               int abertura = 1);
    void item(int controle, int lancto, int produto, int nivel, Currency qtde, Currency unit, int site = 1,
              const QString &cancelado = QStringLiteral("N"));
    void pagamento(int controle, int numero, int finalizador, Currency valor);

    // The text of a file, split in lines (CR LF); the first empty line of a job included.
    static QStringList linhas(const QString &caminho);

    // Each wait a text report asked for its printer, with the last line of text (not a rule nor
    // blank) that the file at `arquivoEmEspera` held then; nothing waits.
    struct Espera {
        int ms;
        QString ultimaLinha;
        bool operator==(const Espera &) const = default;
    };
    std::vector<Espera> esperas;
    QString arquivoEmEspera;

    TestDatabase db;
    QTemporaryDir pasta;
    TMD md;
    std::unique_ptr<ScriptedPrompter> prompter;

private:
    std::optional<RelatorioCaixa::EsperaRelatorio> m_esperaAnterior;
};

// The lines of a raw text (its first line end dropped).
QStringList texto(const char *bruto);
// Each line named first (which must be there) reads as the second.
QStringList trocarLinhas(const QStringList &texto, std::initializer_list<std::pair<const char *, const char *>> trocas);
// The lines from the first one that reads `inicio` (trimmed) up to the one before `fim`; a marker
// line when there is no `inicio`.
QStringList trecho(const QStringList &l, const QString &inicio, const QString &fim);
// The same report at 40 columns from its 48-column text: every rule of 48 dashes or equal signs
// is 40 long, and each line named first (which must be there) reads as the second.
QStringList aQuarentaColunas(const QStringList &texto48,
                             std::initializer_list<std::pair<const char *, const char *>> linhasEstreitas);
// The closing report of opening 1 after movimentoContado(), the counter cancellations listed
// (CFG_FECCXCANCBAL 1), on a 48-column report printer.
extern const char *kFechamento48;
// Compares line by line and shows the whole text on a difference.
void compararLinhas(const QStringList &obtido, const QStringList &esperado);
