#pragma once
// What the cash reduction (ReducaoCaixa) and the cash closing (FechatoCaixa) do alike before their
// own step: the entry checks, the terminal typed and the opening it shows (date, number, time,
// manager, operator, float), the pending NFC-e and loyalty sends, the audit text and the intent
// written to the operation journal. Their screens show these fields through FichaCaixa.
#include "core/Currency.h"
#include "core/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class OperacaoJournal;
class TMDCore;

class ShownOpening
{
public:
    // The shown opening.
    QString cedPDV;
    QDate dedData;
    int lblAbertura = 0;
    QString lblHora; // "hh:mm"
    QString pnlGerente, pnlOperador;
    Currency ccyFundoInicial, ccyVendaBruta;
    bool exibirVendaBruta = false;
    int nivelAcesso = 0;

    // Entering the terminal field: the shown opening is cleared.
    virtual void Limpar(bool TambemPDV = true);

protected:
    explicit ShownOpening(bool Touch) : m_touch(Touch) {}
    virtual ~ShownOpening() = default;

    // The entry checks: the operator's access to the screen and an open day; false: told.
    // ExibirVendaBruta: the setting that shows the gross sale.
    [[nodiscard]] bool entrar(const char *ExibirVendaBruta, const QString &Formulario, const QString &SemDiaAberto);
    // The terminal typed, after clearing what was shown; 0 when none or invalid (told).
    [[nodiscard]] int pdvInformado();
    // The terminal's oldest opening in the situation ("A" open, "R" reduced).
    [[nodiscard]] bool consultarAbertura(int PDV, const QString &Situacao, DataSetPtr &cx);
    // Shows the opening found.
    void mostrarAbertura(const DataSet &cx);
    // The NFC-e in contingency and the loyalty sales still to send, before the terminal's day ends.
    void enviarPendentes(int PDV);
    // The text of the audit row and of the journal.
    QString textoLog(int PDV) const;
    // The intent of the step on the shown opening, with the documents about to be printed (their
    // counters read first); false: nothing may be printed (j is left empty).
    [[nodiscard]] bool registrarIntencao(std::optional<OperacaoJournal> &j, int Etapa, int PDV, const QString &TextoLog,
                                         const QList<std::pair<QString, QString>> &Outros, const QStringList &Documentos);
    virtual void logar(const QString &texto) = 0;
    static void aviso(const QString &texto);

    bool m_touch;
};
