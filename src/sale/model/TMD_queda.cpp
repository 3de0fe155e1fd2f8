// The sale model's part of the start-up recovery: an item the fiscal printer registered before the
// program died, but whose row never reached the database, is written again from the journal.
#include "sale/model/TMD.h"

#include "sale/model/VendaInterno.h"

#include <QDate>
#include <QTime>

using namespace VendaInterno;

namespace {

qint64 inteiro(const QString &s) { return s.trimmed().toLongLong(); }

bool moeda(const QString &s, Currency &v)
{
    bool ok = false;
    v = Currency::fromString(s.trimmed(), &ok);
    return ok;
}

} // namespace

// Runs inside the recovery's transaction on the given component; false when the journal's item
// cannot be read back or a statement failed (the caller rolls everything back).
bool TMD::IncluirItemJournal(const Untmd::tDadosControleOperacao &d, int Transacao, int Componente)
{
    const Untmd::tVendaItemControleOperacao &i = d.VendaItem;
    const QDate data = QDate::fromString(d.CAI_DATA, QStringLiteral("yyyy/MM/dd"));
    Currency qtde, unit, po;
    const qint64 produto = inteiro(i.PRO_CODIGO);
    if (!data.isValid() || inteiro(d.VEN_CONTROLE) <= 0 || inteiro(i.VIT_NUMLANCTO) <= 0 || produto <= 0
        || !moeda(i.VIT_QTDE, qtde) || !moeda(i.VIT_VLRUNIT, unit) || !moeda(i.VIT_VLRPO, po)) {
        GravarLogTXT(QStringLiteral("IncluirVendaItemControleOperacao: item do controle de operação ilegível."));
        return false;
    }
    const qint64 loja = inteiro(d.LOJ_CODIGO);
    const qint64 nivel = inteiro(i.PNI_NIVEL);

    // What the journal does not carry comes from the registration, as the launch read it.
    DataSetPtr prod;
    if (Consultar(QStringLiteral("SELECT P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, "
                                 "N.PNI_DESCRICAO FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
                                 "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO LEFT JOIN CADPRODUTONIVEL N ON "
                                 "N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_NIVEL = :NIVEL "
                                 "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                  prod, Componente, {{"NIVEL", nivel}, {"LOJ", loja}, {"PRO", produto}})
        != rsOk)
        return false;
    auto campo = [&](const char *nome) {
        return prod->IsEmpty() ? QString() : prod->FieldByName(QString::fromLatin1(nome)).asString();
    };
    auto sim = [&](const char *nome) { return campo(nome) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); };

    const SqlParams p{
        {"LOJ", loja},
        {"DATA", data},
        {"VEN", inteiro(d.VEN_CONTROLE)},
        {"NUM", inteiro(i.VIT_NUMLANCTO)},
        {"NUMF", inteiro(i.VIT_NUMLANCTOF)},
        {"HORA", QTime::fromString(i.VIT_HORA, QStringLiteral("hh:mm:ss"))},
        {"PRO", produto},
        {"NIVEL", nivel},
        {"DESCR", textoOuNulo(campo("PRO_DESCRICAO"))},
        {"UNID", textoOuNulo(campo("PRO_UNIDADE"))},
        {"BAL", sim("PRO_BALANCA")},
        {"FRAC", sim("PRO_QTDEFRACIONADA")},
        {"NIVDESCR", textoOuNulo(campo("PNI_DESCRICAO"))},
        {"UNIT", unit},
        {"PO", po},
        {"QTDE", qtde},
        {"SUB", subtotal(qtde, unit, i.ForcarArredondamento == QLatin1String("S"))},
        {"IMPR", i.VIT_IMPR.isEmpty() ? QStringLiteral("N") : i.VIT_IMPR},
        {"GAR", inteiro(i.GAR_CODIGO)},
        {"CANC", i.VIT_CANCELADO.isEmpty() ? QStringLiteral("N") : i.VIT_CANCELADO},
        {"OBS", textoOuNulo(i.VIT_OBSERVACAO)},
        {"DPI", inteiro(i.DPI_CODIGO)},
        {"COMB", inteiro(i.VIT_COMBINADO)},
        {"TRP", inteiro(i.VIT_TRP)},
        {"QTDCOMB", inteiro(i.VIT_QTDCOMBINACAO)},
        {"COMP", inteiro(i.VIT_COMPOSTO)},
        {"COMPP", textoOuNulo(i.VIT_COMPOSTOPRINCIPAL)},
        {"COMPT", textoOuNulo(i.VIT_COMPOSTOTIPO)},
        {"COP", inteiroOuNulo(inteiro(i.COP_CODIGO))},
        {"SITE", inteiro(i.TipoVendaSite)},
        {"POS", inteiro(i.iPosicaoCli)},
        {"ALIQ", textoOuNulo(i.VIT_ALIQUOTA)},
        {"CF", textoOuNulo(i.VIT_CF)},
        {"PRINC", inteiroOuNulo(inteiro(i.VIT_NUMLANCTOPRINCIPAL))},
        {"VOOBR", textoOuNulo(i.VIT_VOOBRIGATORIA)},
        // The launch stores the product's ticket split flag, but never on a composition's component.
        {"DESMVO", textoOuNulo(inteiro(i.VIT_COMPOSTO) > 0 && i.VIT_COMPOSTOPRINCIPAL.trimmed() != QLatin1String("S")
                                   ? QString()
                                   : campo("PRO_IMPRDEPTODESMEMBRARVO").trimmed())},
        {"PDV", iPDV_CODIGO},
        {"ABE", iCAI_ABERTURA},
        {"LANC", QDate::currentDate()},
    };
    if (ExecutarSQL(QStringLiteral(
                           "INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, "
                           "VIT_HORA, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, PRO_UNIDADE, PRO_BALANCA, "
                           "PRO_QTDEFRACIONADA, PNI_DESCRICAO, VIT_VLRUNIT, VIT_VLRPO, VIT_QTDE, VIT_SUBTOTAL, VIT_IMPR, "
                           "GAR_CODIGO, VIT_CANCELADO, VIT_CANCITEM, VIT_OBSERVACAO, DPI_CODIGO, VIT_COMBINADO, VIT_TRP, "
                           "VIT_QTDCOMBINACAO, VIT_COMPOSTO, VIT_COMPOSTOPRINCIPAL, VIT_COMPOSTOTIPO, COP_CODIGO, "
                           "VIT_TIPOVENDASITE, VIT_POSICAOCLI, VIT_ALIQUOTA, VIT_CF, VIT_NUMLANCTOPRINCIPAL, "
                           "VIT_VOOBRIGATORIA, PRO_IMPRDEPTODESMEMBRARVO, PDV_CODIGO, CAI_ABERTURA, CAI_DATALANCTO) VALUES (:LOJ, :DATA, :VEN, "
                           ":NUM, :NUMF, :HORA, :PRO, :NIVEL, :DESCR, :UNID, :BAL, :FRAC, :NIVDESCR, :UNIT, :PO, :QTDE, "
                           ":SUB, :IMPR, :GAR, :CANC, 'N', :OBS, :DPI, :COMB, :TRP, :QTDCOMB, :COMP, :COMPP, :COMPT, "
                           ":COP, :SITE, :POS, :ALIQ, :CF, :PRINC, :VOOBR, :DESMVO, :PDV, :ABE, :LANC)"),
                       quint8(Transacao), quint8(Componente), p)
        != rsOk)
        return false;
    // The item leaves the sale as its launch does: a tab card and a delivery order keep their
    // gross (and total) with every item stored, which the card's closing pays and the look-ups of
    // every terminal read; a change of a card's items reopens its conference. The gross follows
    // the stored items (the printer's, for a card whose coupon is open), never the value kept
    // before the item.
    const SqlParams chave{{"LOJ", loja}, {"DATA", data}, {"VEN", inteiro(d.VEN_CONTROLE)}};
    return ExecutarSQL(QStringLiteral("UPDATE VENDA V SET V.VEN_VLRBRUTO = (SELECT COALESCE(SUM(I.VIT_SUBTOTAL), 0) FROM VENDAITEM I "
                                      "WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                      "AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S'), V.VEN_VLRTOTAL = (SELECT COALESCE(SUM(I.VIT_SUBTOTAL), 0) "
                                      "FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = "
                                      "V.VEN_CONTROLE AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S') - COALESCE(V.VEN_VLRDESCTO, 0) "
                                      "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN " // 2 delivery, 4 tab card
                                      "AND V.VEN_TIPOVENDA IN (2, 4)"),
                       quint8(Transacao), quint8(Componente), chave)
               == rsOk
           && ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_PREFECHATO = 'N' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                         "AND VEN_CONTROLE = :VEN AND VCA_PREFECHATO = 'S'"),
                          quint8(Transacao), quint8(Componente), chave)
                  == rsOk;
}
