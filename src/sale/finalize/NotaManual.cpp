/*
 * Checks the number, series, sub-series, sale kind and date of a paper invoice before its dialog
 * may close. Confirmar looks for a duplicate in the database itself, while ConfirmarNota leaves
 * that to ConsultarNF and the function the caller passes. The methods stop at the first refusal
 * and name the field to return to in foco, which is Campo::Nenhum on success.
 */
#include "sale/finalize/NotaManual.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

namespace NotaManual {

QString SeriePadrao(const QString &serie)
{
    // A series given by the caller is returned untouched; only the store's default is trimmed, put
    // in capitals and cut to three characters, so " ab12 " becomes "AB1".
    return serie.isEmpty() ? MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSERIE")).trimmed().toUpper().left(3) : serie;
}

QString SubseriePadrao(const QString &subserie)
{
    return subserie.isEmpty() ? MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSUBSERIE")).trimmed().toUpper().left(2) : subserie;
}

bool Confirmar(const QString &numero, const QString &serie, const QString &subserie, int tipoVenda, Campo &foco)
{
    foco = Campo::Nenhum;
    const QString n = numero.trimmed(), s = serie.trimmed(), ss = subserie.trimmed();
    // The sale kind does not count here: with the three texts blank the dialog confirms even if no
    // kind was chosen.
    if (n.isEmpty() && s.isEmpty() && ss.isEmpty())
        return true;
    if (n.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
        foco = Campo::Numero;
        return false;
    }
    if (s.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a série da Nota Fiscal."));
        foco = Campo::Serie;
        return false;
    }
    if (tipoVenda < 1 || tipoVenda > 4) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um tipo de venda."));
        foco = Campo::TipoVenda;
        return false;
    }
    bool ok = false;
    const int nro = n.toInt(&ok);
    // The whole text must be a number: "12A" fails the conversion and gets the same message as a
    // missing number.
    if (!ok || nro < 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
        foco = Campo::Numero;
        return false;
    }
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    // COALESCE makes a stored null sub-series equal to the empty one sent here, so a note without
    // sub-series is also found as a duplicate.
    const quint8 r = MDDatabase(md).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDAMANUAL WHERE LOJ_CODIGO = :LOJ AND "
                                                 "VMA_NUMERO = :NRO AND VMA_SERIE = :SERIE AND COALESCE(VMA_SUBSERIE, '') = :SUB"),
                                  ds, TMDDatabase::ibtAuxiliar,
                                  {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"NRO", nro}, {"SERIE", s}, {"SUB", ss}});
    // The count is read only after a successful query, since the data set may not be usable after
    // a failed one.
    const bool existe = r == TMDDatabase::rsOk && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
    if (r != TMDDatabase::rsOk) {
        foco = Campo::Numero; // the database layer has shown its error
        return false;
    }
    if (existe) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Já existe uma NF Manual com as mesmas informações."));
        foco = Campo::Numero;
        return false;
    }
    return true;
}

bool ConsultarNF(const QString &numero, const QString &serie, const QString &subserie, const QDate &emissao, const Consulta &consultar,
                 Campo &foco)
{
    foco = Campo::Nenhum;
    if (!emissao.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data Inválida."));
        foco = Campo::Emissao;
        return false;
    }
    const QString n = numero.trimmed();
    // toInt gives 0 for a text that is not a number, so the test below 1 covers that case too.
    const int nro = n.toInt();
    if (n.isEmpty() || nro < 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem."));
        foco = Campo::Numero;
        return false;
    }
    // An absent function is refused like a negative answer: the number cannot be accepted
    // unchecked. No message is shown here.
    if (!consultar || !consultar(nro, serie.trimmed(), subserie.trimmed(), emissao)) {
        foco = Campo::Numero;
        return false;
    }
    return true;
}

bool ConfirmarNota(const QString &numero, const QString &serie, const QString &subserie, int tipoVenda, bool alterar,
                   bool conferida, const QDate &emissao, const Consulta &consultar, Campo &foco)
{
    foco = Campo::Nenhum;
    const QString n = numero.trimmed(), s = serie.trimmed();
    const int nro = n.toInt();
    if (n.isEmpty() || nro < 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
        foco = Campo::Numero;
        return false;
    }
    if (s.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a série da Nota Fiscal."));
        foco = Campo::Serie;
        return false;
    }
    if (tipoVenda < 1 || tipoVenda > 4) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um tipo de venda."));
        foco = Campo::TipoVenda;
        return false;
    }
    // An existing note being changed would find itself in the search, and a number already
    // accepted needs no second one; both skip the date check and the query.
    if (alterar || conferida)
        return true;
    return ConsultarNF(numero, serie, subserie, emissao, consultar, foco);
}

} // namespace NotaManual
