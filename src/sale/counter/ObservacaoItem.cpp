/*
 * Launches, lists and removes the observations of one item, for the open sale or a pre-sale. The
 * m_preVenda flag picks the item set, the observation set and the number column, and the other
 * methods reach the data through those three accessors. The sets belong to the sale and pre-sale
 * modules, so the current item is wherever the item set's cursor stands. Coded observations are
 * rows tied to the item by launch number, while the typed one is a column of the item itself.
 * Changes to a sale's coded observations are committed at once and may be passed to production
 * through the hooks; those of a pre-sale stay in its data set.
 */
#include "sale/counter/ObservacaoItem.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

ObservacaoItem::ObservacaoItem(bool PreVenda) : m_preVenda(PreVenda) {}

MENDRO_REGISTRO_GANCHOS(ObservacaoItem::Ganchos)

ObservacaoItem::Ganchos &ObservacaoItem::ganchos()
{
    return Ganchos::instancia();
}

// Returns the module's own data set, not a copy: moving its cursor changes the current item for
// everything else that reads it.
ClientDataSet &ObservacaoItem::itens() const
{
    return m_preVenda ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
}

ClientDataSet &ObservacaoItem::observacoes() const
{
    return m_preVenda ? TMDPreVenda::instancia().cdsPreVendaItemObs : MDVenda->cdsVendaItemObs;
}

QString ObservacaoItem::campoNumero() const
{
    return m_preVenda ? QStringLiteral("PVI_NUMLANCTO") : QStringLiteral("VIT_NUMLANCTO");
}

// A product with no observations configured is offered the store's whole list. The second query
// runs only when the first succeeded and came back empty, and it reuses ds, so the loop below
// serves both.
QList<ObservacaoItem::Observacao> ObservacaoItem::Permitidas(int PRO_CODIGO)
{
    QList<Observacao> lista;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.OBS_CODIGO, O.OBS_DESCRICAO FROM CONFIGOBSPRODUTO C INNER JOIN CADOBSERVACAO O "
                                     "ON (C.LOJ_CODIGO = O.LOJ_CODIGO AND C.OBS_CODIGO = O.OBS_CODIGO) WHERE "
                                     "C.LOJ_CODIGO = :LOJ AND C.PRO_CODIGO = :PRO ORDER BY O.OBS_DESCRICAO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", PRO_CODIGO}})
            == TMDDatabase::rsOk
        && ds->IsEmpty()
        && MDDatabase->Consultar(QStringLiteral("SELECT OBS_CODIGO, OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ "
                                        "ORDER BY OBS_DESCRICAO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
               != TMDDatabase::rsOk)
        return lista; // shown by the database layer: no notes to offer
    // Reached also when the first query failed, since the chain above then stops early; ds may be
    // unset or closed.
    if (!ds || !ds->Active())
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista << Observacao(int(ds->Field(0).asInteger()), ds->Field(1).asString());
    return lista;
}

// One row is enough to answer; a failed query answers false, like a store with no observations.
bool ObservacaoItem::LojaTemObservacao()
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 OBS_CODIGO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ"), ds,
                         TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

bool ObservacaoItem::TemItem() const
{
    return itens().Active() && !itens().IsEmpty();
}

int ObservacaoItem::ProdutoAtual() const
{
    return TemItem() ? int(itens().FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()) : 0;
}

int ObservacaoItem::NumeroAtual() const
{
    return TemItem() ? int(itens().FieldByName(campoNumero()).asInteger()) : 0;
}

QString ObservacaoItem::DescricaoAtual() const
{
    return TemItem() ? itens().FieldByName(QStringLiteral("PRO_DESCRICAO")).asString() : QString();
}

// Moves the shared item cursor, so on success the product, number, description and observation
// methods answer for the item found.
bool ObservacaoItem::LocalizarItem(int numero)
{
    return TemItem() && itens().Locate(campoNumero(), {SqlValue(numero)});
}

// Walks the whole observation set by record number and leaves its cursor on the last row. Code
// that works on a particular row must therefore locate it after this call, not before.
QList<ObservacaoItem::Observacao> ObservacaoItem::Lancadas() const
{
    QList<Observacao> lista;
    ClientDataSet &o = observacoes();
    if (!o.Active() || !TemItem())
        return lista;
    const int numero = NumeroAtual();
    // Incluir fills only OBS_DESCRICAO for a pre-sale, so a row just added has no OBS_DESCRICAOCAD
    // and is shown through the fallback below.
    const QString desc = m_preVenda ? QStringLiteral("OBS_DESCRICAOCAD") : QStringLiteral("OBS_DESCRICAO");
    for (int i = 1; i <= o.RecordCount(); ++i) {
        o.setRecNo(i);
        if (o.FieldByName(campoNumero()).asInteger() == numero)
            lista << Observacao(int(o.FieldByName(QStringLiteral("OBS_CODIGO")).asInteger()),
                                o.hasField(desc) && !o.FieldByName(desc).isNull() ? o.FieldByName(desc).asString()
                                                                                   : o.FieldByName(QStringLiteral("OBS_DESCRICAO")).asString());
    }
    std::sort(lista.begin(), lista.end(), [](const Observacao &a, const Observacao &b) { return a.first < b.first; });
    return lista;
}

bool ObservacaoItem::TemObservacao(int OBS_CODIGO) const
{
    for (const Observacao &o : Lancadas())
        if (o.first == OBS_CODIGO)
            return true;
    return false;
}

// Each sale type has its own setting; with no sale loaded, or a type outside 1 to 4, nothing is
// sent.
bool ObservacaoItem::EnviaProducao()
{
    if (!MDVenda->cdsVenda.Active() || MDVenda->cdsVenda.IsEmpty())
        return false;
    switch (MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) {
    case 1: return MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO"));
    case 2: return MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_DELTRPPORLANCTO"));
    case 3: return MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESTRPPORLANCTO"));
    case 4: return MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRPPORLANCTO"));
    default: return false;
    }
}

// On a terminal of any kind but "P" the origin makes no difference. On a "P" terminal, "remove
// all" on a delivery sale (type 2) with CFG_DELTRPPORLANCTO on withdraws while CFG_BALTRPPORLANCTO
// is off, and does not once it is on; for a counter sale it never does.
bool ObservacaoItem::RetiraDaProducao(Exclusao origem)
{
    if (!EnviaProducao())
        return false;
    if (MDIdentity->sPDV_BALTERMAUTOATENDIMENTO.trimmed().toUpper() != QLatin1String("P"))
        return true;
    switch (origem) {
    case Exclusao::Padrao: return true;
    case Exclusao::TouchLancada: return false;
    case Exclusao::TouchTodas:
        return MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() != 1
               && !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO"));
    }
    return true;
}

// With no sale loaded the type is taken as the counter's. The result is a null time when the
// counter module does not exist or the hook gives no answer.
QDateTime ObservacaoItem::HoraProducao()
{
    const int tipo = MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()
                         ? int(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger())
                         : 1;
    if (tipo == 1)
        return mdBalcao ? mdBalcao->dtVIT_HRPRODUCAOINI : QDateTime();
    // Another sale type's module lives above the counter: the shell answers for it.
    return chamarOuAvisar(ganchos().HoraProducaoInicio, {false, QStringLiteral("A hora de início da produção")}, tipo)
        .value_or(QDateTime());
}

namespace {
QDateTime horaProducao()
{
    return ObservacaoItem::HoraProducao();
}

void semProducao()
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Envio de observações à produção indisponível neste terminal."));
}
} // namespace

bool ObservacaoItem::Incluir(int OBS_CODIGO, const QString &OBS_DESCRICAO)
{
    if (!TemItem())
        return false;
    if (m_preVenda) {
        // The row takes the store and pre-sale keys from the current item, and the item number
        // ties it to that item for Lancadas. Production is not involved on this path.
        ClientDataSet &o = observacoes();
        o.Append();
        o.setValue(QStringLiteral("LOJ_CODIGO"), itens().FieldByName(QStringLiteral("LOJ_CODIGO")));
        o.setValue(QStringLiteral("PRV_CONTROLE"), itens().FieldByName(QStringLiteral("PRV_CONTROLE")));
        o.setValue(QStringLiteral("PVI_NUMLANCTO"), NumeroAtual());
        o.setValue(QStringLiteral("OBS_CODIGO"), OBS_CODIGO);
        o.setValue(QStringLiteral("OBS_DESCRICAO"), OBS_DESCRICAO);
        o.Post();
        return true; // stored with the pre-sale
    }
    if (!MDVenda->IncluirObservacao(OBS_CODIGO, OBS_DESCRICAO, false))
        return false;
    // Committed before the production call, so the observation is already stored whatever happens
    // there. With the hook unset the operator is told, and the method still returns true.
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    if (EnviaProducao()) {
        if (ganchos().EnviarOBSpersonalizada)
            ganchos().EnviarOBSpersonalizada(OBS_CODIGO, horaProducao());
        else
            semProducao();
    }
    return true;
}

// Works on the row under the observation cursor, so the caller must have located it first.
void ObservacaoItem::excluirAtual(Exclusao origem)
{
    ClientDataSet &o = observacoes();
    // The production keys are read from the row itself, so this has to come before Delete.
    if (!m_preVenda && RetiraDaProducao(origem))
        (void)chamarOuAvisar(ganchos().ExcluirOBSpersonalizada,
                             {true, QStringLiteral("A exclusão de observações na produção")},
                             MDVenda->cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                             int(o.FieldByName(QStringLiteral("TRP_CODIGO")).asInteger()),
                             int(o.FieldByName(QStringLiteral("TRP_SEQ")).asInteger()),
                             int(o.FieldByName(QStringLiteral("TRP_SEQAUX")).asInteger()));
    o.Delete();
    // The commit follows only when ApplyUpdates reports no errors. A pre-sale's removal goes no
    // further than its data set here.
    if (!m_preVenda && o.ApplyUpdates(*MDDatabase, TMDDatabase::ibtPrincipal, 0) == 0)
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
}

// False covers both a declined question and a row that is not found; nothing is removed in either
// case.
bool ObservacaoItem::ExcluirPerguntando(int OBS_CODIGO, Exclusao origem)
{
    QString descricao;
    for (const Observacao &ob : Lancadas())
        if (ob.first == OBS_CODIGO)
            descricao = ob.second;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão da observação:") + QLatin1Char('\n') + descricao, false, 2))
        return false;
    ClientDataSet &o = observacoes();
    // Lancadas has moved the cursor, so the row is located now. Both keys are needed because other
    // items of the sale can carry the same code.
    if (!o.Locate(campoNumero() + QStringLiteral(";OBS_CODIGO"), {SqlValue(NumeroAtual()), SqlValue(OBS_CODIGO)}))
        return false;
    excluirAtual(origem);
    return true;
}

// The observations already launched on the item decide the direction: a second tap on the same
// code asks to remove it. Mantida means the removal did not happen.
ObservacaoItem::Resultado ObservacaoItem::Alternar(int OBS_CODIGO, const QString &OBS_DESCRICAO)
{
    if (TemObservacao(OBS_CODIGO))
        return ExcluirPerguntando(OBS_CODIGO) ? Resultado::Excluida : Resultado::Mantida;
    return Incluir(OBS_CODIGO, OBS_DESCRICAO) ? Resultado::Incluida : Resultado::Falhou;
}

// The code is looked up among the product's allowed observations before toggling, and the
// description comes from there. A launched code that is no longer allowed therefore ends as
// NaoCadastrada and is not removed here.
ObservacaoItem::Resultado ObservacaoItem::AlternarCodigo(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código Inválido."));
        return Resultado::Invalido;
    }
    for (const Observacao &ob : Permitidas(ProdutoAtual()))
        if (ob.first == n)
            return Alternar(n, ob.second);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Observação não cadastrada."));
    return Resultado::NaoCadastrada;
}

// Asks nothing. Each pass deletes the row it found, so the next Locate reaches another one until
// the item has none; the limit of 1000 ends the loop even if a row were to stay.
void ObservacaoItem::ExcluirTodas(Exclusao origem)
{
    const int numero = NumeroAtual();
    ClientDataSet &o = observacoes();
    for (int guarda = 0; guarda < 1000 && o.Locate(campoNumero(), {SqlValue(numero)}); ++guarda)
        excluirAtual(origem);
}

QString ObservacaoItem::Digitada() const
{
    const QString campo = m_preVenda ? QStringLiteral("PVI_OBSERVACAO") : QStringLiteral("VIT_OBSERVACAO");
    return TemItem() ? itens().FieldByName(campo).asString() : QString();
}

void ObservacaoItem::GravarDigitada(const QString &texto, bool enviarProducao)
{
    if (!TemItem())
        return;
    const QString campo = m_preVenda ? QStringLiteral("PVI_OBSERVACAO") : QStringLiteral("VIT_OBSERVACAO");
    itens().Edit();
    // Upper case comes before the cut because it can lengthen a text ("ß" becomes "SS"); in this
    // order the result stays within 40 characters. Production gets the same text.
    itens().setValue(campo, texto.toUpper().left(40));
    itens().Post();
    if (enviarProducao && !m_preVenda && EnviaProducao()) {
        if (ganchos().EnviarOBSDigitada)
            ganchos().EnviarOBSDigitada(texto.toUpper().left(40), horaProducao());
        else
            semProducao();
    }
}

// Only coded observations satisfy the requirement; a typed one alone does not.
bool ObservacaoItem::PodeFechar(bool obrigatoria) const
{
    if (obrigatoria && Lancadas().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário informar uma observação."));
        return false;
    }
    return true;
}
