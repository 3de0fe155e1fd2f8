// NF-e and NFC-e, SINTEGRA, TEF, site sale-type codes, call centre, loyalty programmes, the
// online-ordering platform and the donation programme.
#include "backoffice/config/geral/PaginasIntegracao.h"

#include "backoffice/config/geral/Campos.h"
#include "backoffice/config/geral/Certificado.h"
#include "backoffice/config/geral/Paginas.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QTime>

#include <algorithm>
#include <tuple>

namespace ConfigGeral {

using namespace Campos;

// Both hooks start empty and whoever supplies the dialogs has to assign them. The buttons that use
// them test the hook first, so a press while none is set does nothing instead of raising
// std::bad_function_call.
std::function<void(Edicao &, QWidget *)> gDialogoCertificado;
std::function<void(Edicao &, QWidget *)> gDialogoEnvioDotz;

// The flag is read through MDIdentity on each call and not copied when the pages are built, so the
// enabled rules and the save checks follow its current value. MDIdentity must therefore exist
// before a rule, handler or check runs.
bool lojaNFCe() { return MDIdentity->gb_NFCSAT; }

// Looks up the production description of an active sale type of the given kind. A code that is no
// number, a failed query and a missing row all give nullopt. A row with a blank description gives
// an engaged optional holding empty text, so callers must test the optional and not the text.
std::optional<QString> tipoVendaAtivo(int loja, int tipo, const QString &codigo)
{
    bool ok = false;
    // toLongLong accepts the text as a whole or not at all: " 12 " is trimmed and becomes 12,
    // while empty text and "12a" leave ok false and end here without touching the database.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    DataSetPtr ds;
    // The order of the two tests matters: the data set is asked whether it is empty after the
    // query has returned rsOk, because ds is not known to be filled before that.
    if (MDDatabase->Consultar(QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD "
                                             "AND TPV_CODIGOFC = :TIPO AND TPV_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", n}, {"TIPO", tipo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("TPV_DESCRICAOPRODUCAO")).asString().trimmed();
}

// Returns the kind stored with a justification, not whether it suits a given field; the save check
// compares it with "J" or "C". The upper-casing lets a stored "j" match "J". As in tipoVendaAtivo,
// a bad number, a failed query and an unknown code are all nullopt.
std::optional<QString> tipoJustificativa(int loja, const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT JUS_TIPO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :LOJ AND JUS_CODIGO = :COD"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", n}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("JUS_TIPO")).asString().trimmed().toUpper();
}

namespace {

// These captions are shared by the NF-e and NFC-e environment lists, which pair them in this order
// with the stored values "0" and "1". confirmarHomologacao depends on "1" being the second one, so
// captions and values must be reordered together.
const QString kAmbProducao = QStringLiteral("Produção");
const QString kAmbHomologacao = QStringLiteral("Homologação");

// Rule for fields that are shown but stay disabled whatever the edition holds; the online-ordering
// page uses it for settings that are not edited there.
auto nunca = [](const Edicao &) { return false; };

// Marks "Habilitar Alteração" of the NFC-e environment as pressed.
const QString kBotaoAmbienteNFCe = QStringLiteral("btnHabAlteracaoAmbienteNFC");
// Wraps lojaNFCe in the signature that field rules expect. The edition is ignored because the
// answer depends on the store's identity and not on what is being edited.
auto nfce = [](const Edicao &) { return lojaNFCe(); };

// Shorthand for a trimmed value under a plain ASCII key. Comparisons such as v(e, key) == "S"
// therefore tolerate spaces around the stored text, but not a difference in case.
QString v(const Edicao &e, const char *chave) { return e.valor(QString::fromLatin1(chave)).trimmed(); }

// Choosing the test environment is confirmed; "No" goes back to production.
void confirmarHomologacao(Edicao &e, const QString &chave)
{
    // Anything but "1" leaves without a question. That also ends a repeated call after the refusal
    // below has put "0" back, so the user is not asked twice.
    if (e.valor(chave).trimmed() != QLatin1String("1"))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Transmitidas em ambiente de Homologação(Teste).\nAs notas não terão autorização de uso do SEFAZ!\n"
                                              "Deseja habilitar essa configuração?")))
        e.definir(chave, QStringLiteral("0"));
}

// The CFOP registry offers the exits or the entries: a CFOP's way is its first digit (1 to 3
// entries, 5 to 7 exits), as the invoices read it. Not a store's table.
Consulta consultaCfop(bool entrada)
{
    // Builds the CFOP search shared by the NF-e and NFC-e fields. Each caller receives its own
    // copy, so a field may change its search without affecting the others.
    Consulta c{QStringLiteral("CADCFOP"), QStringLiteral("CFO_CODIGO"), QStringLiteral("CFO_DESCRICAO"), QString(),
               QStringLiteral("Consulta de CFOP ")};
    c.condicao = QStringLiteral("CFO_CODIGO BETWEEN :CFOP_DE AND :CFOP_ATE");
    // The range is bound as two numbers, so the four-digit code's first digit decides: 1102 falls
    // in 1000 to 3999 and is offered as an entry, 5102 falls in 5000 to 7999 and is offered as an
    // exit. Codes from 4000 to 4999 are in neither range.
    c.valores = {{QStringLiteral("CFOP_DE"), entrada ? 1000 : 5000}, {QStringLiteral("CFOP_ATE"), entrada ? 3999 : 7999}};
    c.lojaNaPesquisa = c.lojaNoNome = false;
    c.ordens = {{QStringLiteral("Descrição"), QStringLiteral("CFO_DESCRICAO")}, {QStringLiteral("Codigo"), QStringLiteral("CFO_CODIGO")}};
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("CFO_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("CFO_DESCRICAO")}};
    c.semNome = true;
    return c;
}

// Builds the NF-e page by value for registration. Fields that need more than their builder's
// arguments, such as the two series, are prepared as locals first and then copied into the list.
// The page is registered without save checks, so its limits are those set on the fields and in the
// change handler.
Pagina nfe()
{
    Pagina p;
    p.objeto = QStringLiteral("pgVdNfe");
    p.titulo = QStringLiteral("NF-e");
    const QString estoque = QStringLiteral("CFOP Padrão para Controle de Estoque");
    Campo serieNFe = texto("edtCFG_NFESERIEPADRAO", "CFG_NFESERIEPADRAO", QStringLiteral("Série Padrão"), 3);
    // The star also matches empty text, so the series can be cleared while typing. The normal
    // series takes letters and digits and is put in upper case; the contingency series below takes
    // digits alone.
    serieNFe.filtro = QStringLiteral("[0-9A-Za-z]*");
    serieNFe.maiusculas = true;
    Campo serieScan = texto("edtCFG_NFESERIESCAN", "CFG_NFESERIESCAN", QStringLiteral("Série Contingência"), 3);
    serieScan.filtro = QStringLiteral("[0-9]*");
    // The environment stays locked until "Habilitar Alteração", then open until the screen closes.
    p.campos = comHabilitarAlteracao("btnHabAlteracaoAmbiente",
                                     lista("rgCFG_NFEAMBIENTE", "CFG_NFEAMBIENTE", QStringLiteral("Ambiente"), {kAmbProducao, kAmbHomologacao},
                                           {QStringLiteral("0"), QStringLiteral("1")}, QStringLiteral("Ambiente de Transmissão da NF-e")));
    // These fields are appended because p.campos already holds what comHabilitarAlteracao
    // returned. Assigning a new list here would drop the environment choice and the button that
    // unlocks it.
    p.campos.insert(p.campos.end(), {
        lista("rgCFG_NFETIPOEMISSAO", "CFG_NFETIPOEMISSAO", QStringLiteral("Tipo de Transmissão"),
              {QStringLiteral("Normal"), QStringLiteral("Contingência (SCAN)")}, {QStringLiteral("1"), QStringLiteral("3")}),
        lista("rgCFG_NFETIPOIMP", "CFG_NFETIPOIMP", QStringLiteral("Tipo Impressão DANFE"), {QStringLiteral("Retrato"), QStringLiteral("Paisagem")},
              {QStringLiteral("0"), QStringLiteral("1")}),
        serieNFe,
        serieScan,
        codigo("cedCFG_NFECFOPPADRAO", "CFG_NFECFOPPADRAO", QStringLiteral("CFOP"), consultaCfop(false), 4),
        codigo("cedCFG_NFECFOPENTRADA", "CFG_NFECFOPENTRADA", QStringLiteral("CFOP de Entrada"), consultaCfop(true), 4, estoque),
        codigo("cedCFG_NFECFOPSAIDA", "CFG_NFECFOPSAIDA", QStringLiteral("CFOP de Saída"), consultaCfop(false), 4, estoque),
    });
    // The handler receives the key that has changed, and on this page just the environment needs
    // an answer. Switching to "1" asks for confirmation, and a refusal puts "0" back through
    // confirmarHomologacao.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_NFEAMBIENTE"))
            confirmarHomologacao(e, chave);
    };
    // Each help text is tied to a control name and not to a settings key, so renaming a control
    // above means renaming it here as well.
    comAjudas(p, {
        {"rgCFG_NFETIPOIMP", " Selecione a orientação de impressão do DANFE. "},
        {"rgCFG_NFETIPOEMISSAO", " Selecione o tipo de transmissão da NF-e. "},
        {"edtCFG_NFESERIEPADRAO", " Digite a série padrão da NF-e. "},
        {"edtCFG_NFESERIESCAN", " Digite a série da NF-e emitida em contingência (SCAN). "},
        {"cedCFG_NFECFOPPADRAO", " Informe o CFOP padrão da NF-e. "},
        {"cedCFG_NFECFOPENTRADA", " Informe o CFOP padrão de entrada para o controle de estoque. "},
        {"cedCFG_NFECFOPSAIDA", " Informe o CFOP padrão de saída para o controle de estoque. "},
    });
    return p;
}

bool imprimeDanfe(const Edicao &e) { return e.marcado(QStringLiteral("CFG_NFCEIMPDANFE")); }
bool imprimeDetalhe(const Edicao &e) { return e.marcado(QStringLiteral("CFG_NFCEIMPDETALHEVENDA")); }
// This key begins with CFG_NFE while the two above begin with CFG_NFCE. The field, its rule and
// the change handler all use the same spelling, so it has to be kept as it stands.
bool detalheNoDanfe(const Edicao &e) { return e.marcado(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE")); }

// Every field of this page carries a rule that includes lojaNFCe, so a store without NFC-e finds
// the page disabled. State is shared with nfce2 through the edition: the environment group opened
// here is closed by a change of emission type there, and the save checks of both pages come from
// checagensNFCe.
Pagina nfce1()
{
    Pagina p;
    p.objeto = QStringLiteral("pgVdNFCe");
    p.titulo = QStringLiteral("NFC-e/S@T I");
    const QString danfe = QStringLiteral(" Danfe NFC-e ");
    const QString detalhe = QStringLiteral("Detalhe da Venda");
    // Each group offers and names the justifications of its kind; the search is not the store's.
    Consulta justificativa{QStringLiteral("CADJUSTIFICATIVA"), QStringLiteral("JUS_CODIGO"), QStringLiteral("JUS_DESCRICAO"),
                           QStringLiteral("Código de justificativa não cadastrado para este grupo."),
                           QStringLiteral("Consulta de Justificativas ")};
    justificativa.condicao = QStringLiteral("JUS_TIPO = :JUS_TIPO");
    justificativa.valores = {{QStringLiteral("JUS_TIPO"), QStringLiteral("J")}};
    justificativa.lojaNaPesquisa = false;
    justificativa.ordens = {{QStringLiteral("Descrição"), QStringLiteral("JUS_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("JUS_CODIGO")}};
    justificativa.colunas = {{QStringLiteral("Código"), QStringLiteral("JUS_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("JUS_DESCRICAO")}};
    justificativa.avisarNaCarga = true;
    // The copy is taken after the search has been fully set up, so it inherits the columns, the
    // orders and the message. Just the title and the bound kind differ afterwards: "J" for the
    // first group and "C" for cancellation. A setting added to justificativa below this line would
    // not reach the copy.
    Consulta cancelamento = justificativa;
    cancelamento.titulo = QStringLiteral("Consulta de Justificativas - Cancelamento");
    cancelamento.valores = {{QStringLiteral("JUS_TIPO"), QStringLiteral("C")}};
    // The NFC-e series stays below 900, as the save demands: a digit that would reach it is dropped.
    Campo campoSerie = comRegra(texto("edtCFG_NFCESERIEPADRAO", "CFG_NFCESERIEPADRAO", QStringLiteral("Série Padrão"), 3, QStringLiteral("NFC-e")), nfce);
    // The first alternative covers 0 to 899 with up to three digits, the second covers 9 and 90 to
    // 99, and the empty one at the end lets the field be cleared. Typing 900 stops at "90",
    // because a third digit after a leading 9 fits none of them, while 899 and 090 are accepted.
    campoSerie.filtro = QStringLiteral("[0-8][0-9]{0,2}|9[0-9]?|");
    campoSerie.maiusculas = true;
    Campo cfop = comRegra(codigo("cedCFG_NFCECFOPPADRAO", "CFG_NFCECFOPPADRAO", QStringLiteral("CFOP"), consultaCfop(false), 4), nfce);
    // Leaving it: an NFC-e goes out under an exit CFOP of the state (5...), registered.
    cfop.aoSair = [](Edicao &e) {
        // The returned flag says whether the field may be left. An empty code is let through here
        // so the user can move around the page; checagensNFCe is what demands it when saving.
        const QString t = e.valor(QStringLiteral("CFG_NFCECFOPPADRAO")).trimmed();
        if (t.isEmpty())
            return true;
        // A positive number with another first digit, such as 6102, is refused here with its own
        // message. Zero or text that is no number converts to 0, skips this message and is left to
        // ValidarCFOP, whose answer becomes the answer of the field.
        if (t.toLongLong() > 0 && !t.startsWith(QLatin1Char('5'))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5"));
            return false;
        }
        return Untfuncoes::ValidarCFOP(t, QString(), QStringLiteral("S"), false);
    };
    // The DANFE's own questions; the detail's own, while it is not printed inside the DANFE.
    const auto comDanfe = [](const Edicao &e) { return lojaNFCe() && imprimeDanfe(e); };
    // True when the sale detail comes out as a print of its own. With the detail on and the DANFE
    // off it is true even if the "inside the DANFE" flag is set; with both prints on it is true
    // just while that flag is off. The detail's confirmation question and number of copies follow
    // it.
    const auto detalheAParte = [](const Edicao &e) { return lojaNFCe() && imprimeDetalhe(e) && !(imprimeDanfe(e) && detalheNoDanfe(e)); };
    const QString ambiente = QStringLiteral("Ambiente de Transmissão da NFC-e / S@T");
    const QString proximo = QStringLiteral(" Próximo Controle  ");
    // The environment group opens with its button and locks again once a choice is made.
    Campo habilitar = botao("btnHabAlteracaoAmbienteNFC", QStringLiteral("Habilitar Alteração"),
                            [](Edicao &e) {
                                // Two separate marks are released. The first enables the
                                // environment list and the second records that the button was
                                // pressed, which the rule below uses to disable the button.
                                e.liberar(QStringLiteral("CFG_NFCEAMBIENTE"));
                                e.liberar(kBotaoAmbienteNFCe);
                            },
                            ambiente);
    // The rule looks at the button's own mark and not at CFG_NFCEAMBIENTE. aoCarregar releases the
    // environment as soon as an NFC-e store is loaded, and testing that key would leave the button
    // disabled from the start.
    habilitar.habilitado = [](const Edicao &e) { return lojaNFCe() && !e.liberado(kBotaoAmbienteNFCe); };
    // The next number is not built on a settings key: the builder gets an empty one and
    // kChaveProximoNFCe is assigned afterwards. The upper limit is the largest signed 32-bit
    // integer.
    Campo numero = inteiro("edtProximoControle", "", QStringLiteral("Próximo número"), 0, 2147483647, proximo);
    numero.chave = kChaveProximoNFCe;
    // Number and button are opposites: the number is enabled after "Editar" has released
    // kChaveProximoNFCe, and the button is enabled until then. Both rules must test the same key,
    // or the pair could be enabled or disabled together.
    numero.habilitado = [](const Edicao &e) { return lojaNFCe() && e.liberado(kChaveProximoNFCe); };
    Campo editar = botao("btnProximoControle", QStringLiteral("Editar"), [](Edicao &e) { e.liberar(kChaveProximoNFCe); }, proximo);
    editar.habilitado = [](const Edicao &e) { return lojaNFCe() && !e.liberado(kChaveProximoNFCe); };
    p.campos = {
        habilitar,
        comRegra(lista("rgCFG_NFCEAMBIENTE", "CFG_NFCEAMBIENTE", QStringLiteral("Ambiente"), {kAmbProducao, kAmbHomologacao},
                       {QStringLiteral("0"), QStringLiteral("1")}, ambiente),
                 [](const Edicao &e) { return lojaNFCe() && e.liberado(QStringLiteral("CFG_NFCEAMBIENTE")); }),
        comRegra(dinheiro("edtCFG_NFCEVALIDENTCLIOBRIG", "CFG_NFCEVALIDENTCLIOBRIG", QStringLiteral("Valor para identificação de cliente obrigatória"), {}, 10),
                 nfce),
        comRegra(marca("ckbCFG_NFCEABRIRTELAEMAILCLIENTE", "CFG_NFCEABRIRTELAEMAILCLIENTE",
                       QStringLiteral("Abrir Tela de identificação de E-mail Automaticamente")),
                 nfce),
        cfop,
        comRegra(texto("edTMHRLMTTRABDTANT", "CFG_NFCEHORABLOQUEIODIARIO", QStringLiteral("Horário limite para trabalhar com data anterior"), 0,
                       {}, Tipo::Hora),
                 nfce),
        campoSerie,
        numero,
        editar,
        comRegra(marca("ckbCFG_NFCEIMPDANFE", "CFG_NFCEIMPDANFE", QStringLiteral("Imprimir Danfe NFC-e"), danfe), nfce),
        comRegra(marca("ckbCFG_NFCEPERGCONFIRMDANFE", "CFG_NFCEPERGCONFIRMDANFE",
                       QStringLiteral("Fazer pergunta de confirmação de impressão do Danfe NFC-e"), danfe),
                 comDanfe),
        comRegra(inteiro("edtCFG_NFCEDANFENUMVIAS", "CFG_NFCEDANFENUMVIAS", QStringLiteral("Qtde de Vias a serem Impressas"), 1, 5, danfe),
                 comDanfe),
        comRegra(marca("ckbCFG_NFCEIMPDETALHEVENDA", "CFG_NFCEIMPDETALHEVENDA", QStringLiteral("Imprimir Detalhe da Venda"), detalhe), nfce),
        comRegra(marca("ckbCFG_NFCEPERGCONFIRMDETALVENDA", "CFG_NFCEPERGCONFIRMDETALVENDA",
                       QStringLiteral("Fazer pergunta de confirmação de impressão Detalhe da Venda"), detalhe),
                 detalheAParte),
        comRegra(inteiro("edtCFG_NFCEDETALHEVENDANUMVIAS", "CFG_NFCEDETALHEVENDANUMVIAS", QStringLiteral("Qtde de Vias a serem Impressas "), 1, 5,
                         detalhe),
                 detalheAParte),
        comRegra(marca("ckbCFG_NFEIMPDETALHEVENDADANFE", "CFG_NFEIMPDETALHEVENDADANFE", QStringLiteral("Imprimir Detalhe da Venda no Danfe"), detalhe),
                 [](const Edicao &e) { return lojaNFCe() && imprimeDetalhe(e) && imprimeDanfe(e); }),
        comRegra(codigo("cedCFG_NFCEJUSTIFICATIVAM20", "CFG_NFCEJUSTIFICATIVAM20", QStringLiteral("Código"), justificativa, 3,
                        QStringLiteral("Justificativa M20 (NFC-e sem retorno da Sefaz)")),
                 nfce),
        comRegra(codigo("cedCFG_NFCECANCELAMENTOM20", "CFG_NFCECANCELAMENTOM20", QStringLiteral("Código "), cancelamento, 3,
                        QStringLiteral("Justificativa Cancelamento M20 (Canc. / Inut. para Sinc. com a Sefaz )")),
                 nfce),
    };
    // Dispatches on the changed key, and the branches are independent of one another. The next
    // number is put in with carregarValor and not with definir, so the number that follows from a
    // new series is not counted as an edit by the user. When ProximoNumeroNFCe has no answer, the
    // number shown stays as it was.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_NFCEAMBIENTE")) {
            // The question comes before the lock, so the value that gets locked is the one settled
            // on: "1" after a confirmation, "0" after a refusal.
            confirmarHomologacao(e, chave);
            // A choice made in the open group locks it and gives the button back.
            if (e.liberado(chave)) {
                // Both marks must be removed together. If just the environment were locked, the
                // button would still count as pressed and stay disabled, and nothing on this page
                // would open the group again.
                e.trancar(chave);
                e.trancar(kBotaoAmbienteNFCe);
            }
        }
        // Another series has its own next number.
        if (chave == QLatin1String("CFG_NFCESERIEPADRAO") && lojaNFCe())
            if (const auto n = ProximoNumeroNFCe(e.loja(), serieNFCe(e)))
                e.carregarValor(kChaveProximoNFCe, *n);
        // Without the DANFE nothing is asked about it and the detail cannot go inside it; without
        // the detail it cannot go inside the DANFE either.
        if (chave == QLatin1String("CFG_NFCEIMPDANFE") && !imprimeDanfe(e)) {
            // The dependent boxes become disabled through their rules, but a disabled box keeps
            // its value. Writing "N" is what stops an earlier "S" from being saved behind a box
            // the user can no longer reach.
            e.definir(QStringLiteral("CFG_NFCEPERGCONFIRMDANFE"), QStringLiteral("N"));
            e.definir(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE"), QStringLiteral("N"));
        }
        // Switching the detail off clears just the flag that places it inside the DANFE. The
        // detail's own question and copies keep their values and are merely disabled by
        // detalheAParte, so they return unchanged when the detail is switched on again.
        if (chave == QLatin1String("CFG_NFCEIMPDETALHEVENDA") && !imprimeDetalhe(e))
            e.definir(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE"), QStringLiteral("N"));
    };
    p.aoCarregar = [](Edicao &e) {
        if (lojaNFCe()) {
            // An NFC-e store finds the environment open, its button still enabled.
            e.liberar(QStringLiteral("CFG_NFCEAMBIENTE"));
            // Returning here leaves the stored emission type and production setting of an NFC-e
            // store untouched; the two resets below are for the other stores.
            return;
        }
        // A store without NFC-e sends nothing to production before a transmission and transmits
        // normally; the next save writes it.
        e.definir(QStringLiteral("CFG_NFCEIMPDEPTOANTESTRANS"), QStringLiteral("N"));
        // Both keys reset here belong to fields of nfce2, which are disabled in such a store, so
        // the user could not correct them there. definir is used because the values are meant to
        // count as changes.
        e.definir(QStringLiteral("CFG_NFCETIPOEMISSAO"), QStringLiteral("0"));
    };
    return p;
}

// Second NFC-e page. It has no save checks of its own at registration: its checks sit in the list
// registered with nfce1 and point here through the page name "pgVdNFCe2", so renaming this page
// means changing that list too.
Pagina nfce2()
{
    Pagina p;
    p.objeto = QStringLiteral("pgVdNFCe2");
    p.titulo = QStringLiteral("NFC-e/S@T II");
    const QString qfx = QStringLiteral("  Client QFX-e  ");
    Consulta natureza{QStringLiteral("CADNATUREZAOP"), QStringLiteral("NOP_CODIGO"), QStringLiteral("NOP_DESCRICAO"),
                      QStringLiteral("Código de Natureza da Operação não cadastrado."), QStringLiteral("Consulta de Natureza da Operação ")};
    natureza.lojaNaPesquisa = false;
    natureza.ordens = {{QStringLiteral("Descrição"), QStringLiteral("NOP_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("NOP_CODIGO")}};
    natureza.colunas = {{QStringLiteral("Código"), QStringLiteral("NOP_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("NOP_DESCRICAO")}};
    Campo porta = texto("edtCFG_NFEQFXPORTA", "CFG_NFEQFXPORTA", QStringLiteral("Porta"), 4, qfx);
    // The port is kept as text of at most four digits, so 9999 is the highest that can be typed
    // and leading zeros are not removed.
    porta.filtro = QStringLiteral("[0-9]*");
    Campo naturezaPadrao = codigo("cedNOP_CODIGOPADRAO", "NOP_CODIGOPADRAO", QStringLiteral("Natureza da Operação"), natureza, 4, QStringLiteral("NFC-e/S@T"));
    naturezaPadrao.sairNaCarga = true;
    p.campos = {
        comRegra(lista("rgCFG_NFCETIPOEMISSAO", "CFG_NFCETIPOEMISSAO", QStringLiteral("  Tipo de Transmissão  "),
                       {QStringLiteral("Normal"), QStringLiteral("Contingência OffLine")}, {QStringLiteral("0"), QStringLiteral("1")},
                       QStringLiteral("NFC-e")),
                 nfce),
        comRegra(lista("cmbAbriGave", "CFG_MOMENTOABRIRGAVETA", QStringLiteral("Abrir Gaveta:"),
                       {QStringLiteral("Antes de transmitir"), QStringLiteral("Depois de transmitir")}, {QStringLiteral("A"), QStringLiteral("D")}),
                 nfce),
        comRegra(naturezaPadrao, nfce),
        comRegra(texto("edtCFG_NFEQFXENDERECO", "CFG_NFEQFXENDERECO", QStringLiteral("Endereço"), 25, qfx), nfce),
        comRegra(porta, nfce),
        comRegra(marca("ckCFG_NFCEIMPDEPTOANTESTRANS", "CFG_NFCEIMPDEPTOANTESTRANS", QStringLiteral("Enviar para produção antes do envio da NFC-e")),
                 nfce),
        comRegra(marca("ck_CFG_NFCEENVIARCODBARRACAMPOINTERNO", "CFG_NFCEENVIARCODBARRACAMPOINTERNO",
                       QStringLiteral("Enviar código de barras no campo código interno")),
                 nfce),
        comRegra(marca("ckbValiAliqCST", "CFG_VALICSTALIQICMS", QStringLiteral("Validar CST X Alíquota ICMS")), nfce),
    };
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // The emission type closes an open environment group, confirming a test environment
        // first; the environment's button keeps its state.
        const QString ambiente = QStringLiteral("CFG_NFCEAMBIENTE");
        // Two conditions have to hold: the change is of the emission type, and the environment
        // group is open. In a store without NFC-e the load does not open the group, so resetting
        // the emission type there passes without a question.
        if (chave != QLatin1String("CFG_NFCETIPOEMISSAO") || !e.liberado(ambiente))
            return;
        // The lock comes first here, the reverse of nfce1. That page's handler gives its button
        // back only while the group is open, so with the group already closed a reset to "0" made
        // by the next line leaves the button's mark alone.
        e.trancar(ambiente);
        confirmarHomologacao(e, ambiente);
    };
    return p;
}

// The lock time as the cash opening reads it, "HH:mm:ss"; none when it is no time.
std::vector<Verificacao> checagensNFCe()
{
    // Makes a "must be filled in" check that applies to NFC-e stores. The lambda keeps the bare
    // pointers, which is sound because the callers pass string literals that live as long as the
    // program; a pointer into a temporary string would not do.
    auto vazioNFCe = [](const char *chave, const char *mensagem) {
        return [chave, mensagem](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
            if (lojaNFCe() && vazio(e.valor(QString::fromLatin1(chave))))
                return recusa(QString::fromUtf8(mensagem));
            return std::nullopt;
        };
    };
    // Makes the check for a justification field. An empty code gets the field's own message. A
    // code of the other kind, an unknown code and a failed lookup get the group message, because
    // nullopt compares unequal to every string. A code stored with kind "C", for example, is
    // refused in the field that expects "J".
    auto justificativa = [](const char *chave, const char *tipo, const char *mensagem) {
        return [chave, tipo, mensagem](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
            if (!lojaNFCe())
                return std::nullopt;
            const QString c = e.valor(QString::fromLatin1(chave)).trimmed();
            if (c.isEmpty())
                return recusa(QString::fromUtf8(mensagem));
            // A code of the other group is as good as none.
            if (tipoJustificativa(e.loja(), c) != QString::fromLatin1(tipo))
                return recusa(QStringLiteral("Código de justificativa não cadastrado para este grupo."));
            return std::nullopt;
        };
    };
    // The list serves two pages: each entry names its own page and control, so the order and
    // grouping here need not follow how the pages are registered. An entry answers nullopt to let
    // the save go on and a refusal to stop it.
    return {
        checagem(52, "pgVdNFCe", "edtCFG_NFCESERIEPADRAO",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     if (!lojaNFCe())
                         return std::nullopt;
                     if (vazio(v(e, "CFG_NFCESERIEPADRAO")))
                         return recusa(QStringLiteral("Favor informar a série padrão da NFCe."));
                     bool ok = false;
                     // The typing filter already holds the series below 900, but the value is
                     // tested again because an edition can also receive values that were not
                     // typed. "899" and "000" pass; "900" fails the range and "A1" fails the
                     // conversion, both with the same message as an empty series.
                     const int serie = v(e, "CFG_NFCESERIEPADRAO").toInt(&ok);
                     if (!ok || serie < 0 || serie >= 900)
                         return recusa(QStringLiteral("Favor informar a série padrão da NFCe."));
                     return std::nullopt;
                 }),
        checagem(52, "pgVdNFCe", "cedCFG_NFCECFOPPADRAO",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     if (!lojaNFCe())
                         return std::nullopt;
                     const QString cfop = v(e, "CFG_NFCECFOPPADRAO");
                     if (cfop.isEmpty())
                         return recusa(QStringLiteral("Favor informar o CFOP da NFCe."));
                     // Presence and the first digit are tested here. Whether the CFOP is
                     // registered is asked when the field is left in nfce1, so changing the
                     // accepted first digit means changing both places.
                     if (!cfop.startsWith(QLatin1Char('5')))
                         return recusa(QStringLiteral("Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5"));
                     return std::nullopt;
                 }),
        checagem(52, "pgVdNFCe", "edTMHRLMTTRABDTANT",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     // The time limit is optional: an empty value passes, and so does any value in
                     // a store without NFC-e.
                     if (!lojaNFCe() || vazio(v(e, "CFG_NFCEHORABLOQUEIODIARIO")))
                         return std::nullopt;
                     const auto h = horaDoDia(v(e, "CFG_NFCEHORABLOQUEIODIARIO"));
                     // The missing result is tested before it is dereferenced, so text that is no
                     // time is refused with the same message as a late one. The limit is
                     // inclusive: 08:00:00 passes and 08:00:01 does not. No lower test is needed,
                     // since a QTime cannot be earlier than midnight.
                     if (!h || *h > QTime(8, 0, 0))
                         return recusa(QStringLiteral("É permitido informar apenas os horários entre \"00:00:00\" até \"08:00:00\"."));
                     return std::nullopt;
                 }),
        checagem(52, "pgVdNFCe", "cedCFG_NFCEJUSTIFICATIVAM20",
                 justificativa("CFG_NFCEJUSTIFICATIVAM20", "J", "Favor informar o código da justificativa da NFCe.")),
        checagem(52, "pgVdNFCe", "cedCFG_NFCECANCELAMENTOM20",
                 justificativa("CFG_NFCECANCELAMENTOM20", "C", "Favor informar o código da justificativa de cancelamento da NFCe.")),
        checagem(53, "pgVdNFCe2", "cedNOP_CODIGOPADRAO",
                 vazioNFCe("NOP_CODIGOPADRAO", "Favor informar o código da Natureza da Operação da NFC-e/S@T.")),
        checagem(53, "pgVdNFCe2", "edtCFG_NFEQFXENDERECO",
                 vazioNFCe("CFG_NFEQFXENDERECO", "Favor informar o Endereço do Client QFX-e da NFC-e/S@T.")),
        checagem(53, "pgVdNFCe2", "edtCFG_NFEQFXPORTA", vazioNFCe("CFG_NFEQFXPORTA", "Favor informar a Porta do Client QFX-e da NFC-e/S@T.")),
    };
}

// Builds the tax-file page. Its boxes are independent of one another, so there is no change
// handler, and the page is registered without save checks.
Pagina sintegra()
{
    Pagina p;
    p.objeto = QStringLiteral("pgSintegra");
    p.titulo = QStringLiteral("Sintegra");
    // The same test decides both whether registers 53 and 74 are enabled and whether they are
    // visible. It reads the fiscal configuration each time it is evaluated, so the pointer must be
    // valid for as long as the page is in use.
    auto entrada = [](const Edicao &) { return MDConfigFiscal->gb_SintRegiEntr; };
    p.campos = {
        marca("ckbReg60D", "CFG_REG60D", QStringLiteral("Registro 60-D")),
        marca("ckbReg60I", "CFG_REG60I", QStringLiteral("Registro 60-I")),
        marca("ckbReg60R", "CFG_REG60R", QStringLiteral("Registro 60-R")),
        marca("ckbREG61R", "CFG_REG61R", QStringLiteral("Registro 61-R")),
        comVisivel(comRegra(marca("ckbReg53", "CFG_REG53", QStringLiteral("Registro 53")), entrada), entrada),
        comVisivel(comRegra(marca("ckbREG74", "CFG_REG74", QStringLiteral("Registro 74")), entrada), entrada),
        lista("rgCFG_SPEDPERFIL", "CFG_SPEDPERFIL", QStringLiteral("Vendas do Período - Ato COTEPE/ICMS 09/08 - Perfil de apresentação"),
              {QStringLiteral("A - Informações detalhadas das vendas"), QStringLiteral("B - Informações das Reduções Z")},
              {QStringLiteral("A"), QStringLiteral("B")}),
    };
    comAjudas(p, {
        {"ckbReg60D", "Indica se é para gerar o registro 60-D no arquivo magnético. "},
        {"ckbReg60I", "Indica se é para gerar o registro 60-I no arquivo magnético. "},
        {"ckbReg60R", "Indica se é para gerar o registro 60-R no arquivo magnético. "},
        {"ckbREG74", "Indica se é para gerar o registro 74 no arquivo magnético. "},
        {"ckbReg53", "Indica se é para gerar o registro 53 no arquivo magnético. "},
        {"rgCFG_SPEDPERFIL", " Selecione o perfil de apresentação das vendas do período (Ato COTEPE/ICMS 09/08). "},
    });
    return p;
}

// The TEF page's fields are the columns of the store's TEFCONFIG row.
int tipoTef(const Edicao &e) { return e.valor(chaveDaColunaTef("TEF_TIPOINTEGRACAO")).trimmed().toInt(); }

// A field of the row: built as a settings field, keyed by its column.
Campo deTef(Campo c, const char *coluna)
{
    // Builders of this page receive an empty settings key and the real one is set here. Rules,
    // handlers and checks must build the key with the same chaveDaColunaTef call, or they would
    // read a different entry from the one the field writes.
    c.chave = chaveDaColunaTef(coluna);
    return c;
}

// Builds the card-payment page, where the integration type decides which fields are enabled.
// Changing the type leaves the values of the disabled fields alone, except for the two that the
// change handler sets. That is why checagensTef asks for the type again before it demands a field.
Pagina tef()
{
    Pagina p;
    p.objeto = QStringLiteral("pgTEF");
    p.titulo = QStringLiteral("TEF");
    auto tipo = [](std::initializer_list<int> tipos) {
        // The types are copied into a vector because the array behind an initializer_list ends
        // with the call. The returned rule is kept by the fields and evaluated much later, so
        // capturing the list itself would leave it pointing at nothing.
        std::vector<int> t(tipos);
        return [t](const Edicao &e) { return std::find(t.begin(), t.end(), tipoTef(e)) != t.end(); };
    };
    // tipoTef converts with toInt, so an empty or unreadable type counts as 0 and behaves like the
    // standard client: the folder fields are enabled and the library options are not.
    const auto padrao = tipo({0});
    const auto dll = tipo({1, 2});
    const auto sitef = tipo({2});
    const QString envio = QStringLiteral("Diretório de envio de dados");
    const QString retorno = QStringLiteral("Diretório de retorno de dados");
    const QString funcoes = QStringLiteral("Funções habilitadas");
    // Shortens the six folder fields, which differ in control, column, caption and group but share
    // the standard-client rule. It captures the locals by reference, so it may be used while the
    // page is being built but must not be stored in a field or handler.
    auto pastaTef = [&](const char *controle, const char *coluna, const QString &legenda, const char *grupo) {
        return comRegra(deTef(pasta(controle, "", legenda, QString::fromUtf8(grupo)), coluna), padrao);
    };
    Campo numVias = deTef(inteiro("speTEFNUMVIAS", "", QStringLiteral("Número de vias do comprovante"), 1, 99), "TEF_NUMVIAS");
    // While a single copy is chosen, the number of copies is disabled, and the change handler has
    // already set it to 1. The two belong together: without the handler, an older number would
    // stay in the disabled field.
    numVias.habilitado = [](const Edicao &e) { return !e.marcado(chaveDaColunaTef("TEF_IMPAPENASVIACLIENTE")); };
    // The next identification is read-only, but enabled with the standard client so that its help
    // line is seen.
    Campo proximaId = comRegra(deTef(texto("edtTEFID", "", QStringLiteral("Próxima Identificação"), 0, {}, Tipo::Leitura), "TEF_ID"), padrao);
    proximaId.leituraAtiva = true;
    p.campos = {
        deTef(lista("cbxTipoTef", "", QStringLiteral("Tipo TEF"),
                    {QStringLiteral("Gerenciador Padrão"), QStringLiteral("Tef Direção (DLL)"), QStringLiteral("SiTef Interativo (DLL)")},
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
              "TEF_TIPOINTEGRACAO"),
        proximaId,
        numVias,
        deTef(comDigitos(inteiro("speTEFQTDELINHAESPACAMENTO", "", QStringLiteral("Quantidade de linhas de espaçamento entre cupom TEF"), 1, 999), 2),
              "TEF_QTDELINHAESPACAMENTO"),
        comRegra(deTef(marca("ckbTEFCNC", "", QStringLiteral("Trabalhar com função de cancelamento CNC no TEF padrão")), "TEF_CNC"), padrao),
        pastaTef("dirTEFREQ", "TEF_REQ", envio, "TEF Padrão"),
        pastaTef("dirTEFRESP", "TEF_RESP", retorno, "TEF Padrão"),
        pastaTef("dirTEFREQTECBAN", "TEF_TBREQ", envio, "TEF TECBAN"),
        pastaTef("dirTEFRESPTECBAN", "TEF_TBRESP", retorno, "TEF TECBAN"),
        pastaTef("dirTEFREQHIPERCARD", "TEF_HCREQ", envio, "TEF HIPERCARD"),
        pastaTef("dirTEFRESPHIPERCARD", "TEF_HCRESP", retorno, "TEF HIPERCARD"),
        comRegra(deTef(marca("ckbTEF_DEDICADO", "", QStringLiteral("TEF Dedicado")), "TEF_DEDICADO"), padrao),
        // One copy only is a choice of the standard client.
        comRegra(deTef(marca("ckbTEF_IMPAPENASVIACLIENTE", "", QStringLiteral("Imprimir apenas uma via do comprovante (via do cliente)")),
                       "TEF_IMPAPENASVIACLIENTE"),
                 padrao),
        comRegra(deTef(pasta("dirTEF_DTEFCUPOM", "", QStringLiteral("Diretório dos cupons gerados pelo D-TEF"), QStringLiteral("D-TEF")),
                       "TEF_DTEFCUPOM"),
                 tipo({1})),
        comRegra(deTef(marca("ckbTEF_CONFIRMTOTVENDAPINPAD", "",
                             QStringLiteral("Solicitar confirmação do valor total da venda ao consumidor no Pin-Pad")),
                       "TEF_CONFIRMTOTVENDAPINPAD"),
                 dll),
        comRegra(deTef(marca("ckbTEF_CapturaCPFPinPad", "", QStringLiteral("Capturar CPF do Consumidor no Pin-Pad")), "TEF_CAPTURACPFPINPAD"), dll),
        // Not offered by the homologated version.
        comRegra(deTef(marca("ckbTEF_CAPTURACPFFIDELIDADEPINPAD", "",
                             QStringLiteral("Capturar CPF do cliente do programa de fidelidade específico no Pin-Pad")),
                       "TEF_CAPTURACPFFIDELIDADEPINPAD"),
                 [dll](const Edicao &e) { return dll(e) && !MDConfigFiscal->gb_SISTHMLG; }),
        comRegra(deTef(texto("edtTEF_CODIGOLOJA", "", QStringLiteral("Código da Loja"), 8), "TEF_CODIGOLOJA"), sitef),
        comRegra(deTef(texto("EdtTEF_ENDERECOSERVIDOR", "", QStringLiteral("Endereço do Servidor"), 20), "TEF_ENDERECOSERVIDOR"), sitef),
        comRegra(deTef(marca("ckbTEF_TRABCREDITO", "", QStringLiteral("Crédito"), funcoes), "TEF_TRABCREDITO"), dll),
        comRegra(deTef(marca("ckbTEF_TRABDEBITO", "", QStringLiteral("Débito"), funcoes), "TEF_TRABDEBITO"), dll),
        comRegra(deTef(marca("ckbTEF_TRABVOUCHER", "", QStringLiteral("Voucher"), funcoes), "TEF_TRABVOUCHER"), dll),
        // The instalments and the post-dated debit follow their parent function as well as the
        // type, from the start: what is enabled is then the same whatever was clicked before and
        // after the store is loaded again, and a function whose parent is off cannot be offered.
        comRegra(deTef(marca("ckbTEF_TRABCREDITOPARC", "", QStringLiteral("Crédito Parcelado"), funcoes), "TEF_TRABCREDITOPARC"),
                 [dll](const Edicao &e) { return dll(e) && e.marcado(chaveDaColunaTef("TEF_TRABCREDITO")); }),
        comRegra(deTef(marca("ckbTEF_TRABDEBITOPREDATADO", "", QStringLiteral("Débito Pré Datado"), funcoes), "TEF_TRABDEBITOPREDATADO"),
                 [dll](const Edicao &e) { return dll(e) && e.marcado(chaveDaColunaTef("TEF_TRABDEBITO")); }),
        comRegra(deTef(marca("ckb_TEF_TrabCartaoDigitado", "", QStringLiteral("Trabalha com cartão digitado")), "TEF_TRABCARTAODIGITADO"), sitef),
        marca("ckbSugeValoTEF", "CFG_TEFPREENCHERVLRCONTAGEM",
              QStringLiteral("Sugerir os valores para a contagem manual das formas de pagamento eletrônicas. ")),
    };
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // Worked through by type: choosing 1 sets dedicated to "S" and typed card to "N"; choosing
        // 2 sets dedicated to "S" and leaves typed card as it is; going back to 0 leaves dedicated
        // at its last value, now editable again, and sets typed card to "N". The dedicated box is
        // disabled for types 1 and 2, so the user could not tick it there.
        if (chave == chaveDaColunaTef("TEF_TIPOINTEGRACAO")) {
            // The library clients are dedicated; the typed card is a SiTef choice.
            if (tipoTef(e) == 1 || tipoTef(e) == 2)
                e.definir(chaveDaColunaTef("TEF_DEDICADO"), QStringLiteral("S"));
            if (tipoTef(e) != 2)
                e.definir(chaveDaColunaTef("TEF_TRABCARTAODIGITADO"), QStringLiteral("N"));
        }
        // Acts when the box is ticked. Unticking it leaves the number of copies at 1 and just
        // enables the field again through its rule.
        if (chave == chaveDaColunaTef("TEF_IMPAPENASVIACLIENTE") && e.marcado(chave))
            e.definir(chaveDaColunaTef("TEF_NUMVIAS"), QStringLiteral("1"));
    };
    comAjudas(p, {
        {"speTEFNUMVIAS", " Digite o número de vias do comprovante TEF. "},
        {"speTEFQTDELINHAESPACAMENTO", " Digite a quantidade de linhas de espaçamento entre os cupons TEF. "},
        {"ckbTEFCNC", "Indica se irá trabalhar com a função de cancelamento CNC no TEF padrão. "},
        {"dirTEFREQ", " Informe o diretório de envio de dados para o TEF padrão. "},
        {"dirTEFRESP", " Informe o diretório de retorno de dados do TEF padrão. "},
        {"dirTEFREQTECBAN", " Informe o diretório de envio de dados para o TEF TECBAN. "},
        {"dirTEFRESPTECBAN", " Informe o diretório de retorno de dados do TEF TECBAN. "},
        {"dirTEFREQHIPERCARD", " Informe o diretório de envio de dados para o TEF HIPERCARD. "},
        {"dirTEFRESPHIPERCARD", " Informe o diretório de retorno de dados do TEF HIPERCARD. "},
        {"ckbTEF_DEDICADO", "Indica se o TEF é dedicado. "},
        {"dirTEF_DTEFCUPOM", " Informe o diretório dos cupons gerados pelo D-TEF. "},
        {"ckbTEF_IMPAPENASVIACLIENTE", "Indica se irá imprimir apenas a via do cliente do comprovante TEF. "},
    });
    return p;
}

// Builds the save checks of the card row. Each one first asks emUso, so a save that changed
// nothing in the row passes even when the row is incomplete; touching one card field is enough to
// have the conditions for the chosen type checked.
std::vector<Verificacao> checagensTef()
{
    // This local hides the field builder of the same name, so no list field can be built inside
    // this function.
    std::vector<Verificacao> lista;
    // Column, its control and the message.
    const std::tuple<const char *, const char *, const char *> pastas[] = {
        {"TEF_REQ", "dirTEFREQ", "Digite o caminho do diretório de envio de dados para o TEF padrão."},
        {"TEF_RESP", "dirTEFRESP", "Digite o caminho do diretório de retorno de dados para o TEF padrão."},
        {"TEF_TBREQ", "dirTEFREQTECBAN", "Digite o caminho do diretório de envio de dados para o TEF TECBAN."},
        {"TEF_TBRESP", "dirTEFRESPTECBAN", "Digite o caminho do diretório de retorno de dados para o TEF TECBAN."},
        {"TEF_HCRESP", "dirTEFRESPHIPERCARD", "Digite o caminho do diretório de retorno de dados para o TEF HIPERCARD."},
        {"TEF_HCREQ", "dirTEFREQHIPERCARD", "Digite o caminho do diretório de envio de dados para o TEF HIPERCARD."},
    };
    // The card row is checked when it is written, that is when the edition changed it: a store
    // without a row keeps card payments off, and other pages save without touching it.
    auto emUso = [](const Edicao &e) {
        // The changes are kept in a local so that both iterators come from the same container;
        // calling alterados() once for begin and once for end could give iterators of two
        // different lists.
        const auto a = e.alterados();
        return std::any_of(a.begin(), a.end(), [](const Edicao::Alteracao &x) { return chaveTef(x.chave); });
    };
    // One check is made for each folder. The key and the message are copied into ordinary
    // variables because a structured binding cannot be captured by a lambda in C++17. The array
    // itself is local, but the literals it points to outlive it.
    for (const auto &[coluna, controle, mensagem] : pastas) {
        const QString chave = chaveDaColunaTef(coluna);
        const char *msg = mensagem;
        lista.push_back(checagem(46, "pgTEF", controle,
                                 [chave, msg, emUso](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                                     // The folders are demanded for type 0 alone. With types 1 and
                                     // 2 their fields are disabled, and a refusal would point at a
                                     // control the user cannot fill in. All six are needed for
                                     // type 0, since each entry of the table makes its own check.
                                     if (emUso(e) && tipoTef(e) == 0 && vazio(e.valor(chave)))
                                         return recusa(QString::fromUtf8(msg));
                                     return std::nullopt;
                                 }));
    }
    lista.push_back(checagem(47, "pgTEF", "speTEFNUMVIAS", [emUso](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
        // toInt turns an empty or unreadable number into 0, so a missing value is refused together
        // with 0 and negatives. Types 1 and 2 normally come under this test too, because choosing
        // them marks the integration as dedicated.
        if (emUso(e) && e.marcado(chaveDaColunaTef("TEF_DEDICADO")) && e.valor(chaveDaColunaTef("TEF_NUMVIAS")).trimmed().toInt() <= 0)
            return recusa(QStringLiteral("Número de vias do comprovante TEF inválido."));
        return std::nullopt;
    }));
    lista.push_back(checagem(60, "pgTEF", "EdtTEF_ENDERECOSERVIDOR", [emUso](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
        // The server address is wanted for type 2, the same type that enables its field in tef().
        // Changing one condition without the other would either demand a disabled field or leave
        // an enabled one unchecked.
        if (emUso(e) && tipoTef(e) == 2 && vazio(e.valor(chaveDaColunaTef("TEF_ENDERECOSERVIDOR"))))
            return recusa(QStringLiteral("Favor informar o Endereço do Servidor."));
        return std::nullopt;
    }));
    return lista;
}

// The ten store-wide codes: key, control, caption, kind of sale type.
struct CodigoSite
{
    // The members are pointers to literals, so a copy of the struct captured by a check stays
    // valid for the whole run.
    const char *chave;
    const char *controle;
    const char *legenda; // as the save's message names it
    // Compared with TPV_CODIGOFC, so it limits which sale types the field offers and accepts. The
    // four manual codes share kind 5 and therefore offer the same list. The save checks also use
    // this number to recognise the two delivery-app codes, which are 8 and 9.
    int tipo;
    // Group caption in UTF-8. It is turned into text with fromUtf8 when the field is built, as the
    // caption is.
    const char *grupo;
};
// One table feeds both the page and its save checks, so a new row gets a field and a check at
// once. A row whose kind is 8 or more is taken for a delivery-app code: 8 is tied to
// CFG_ZFDAPPDELIVERY, and anything above it to CFG_ZFDAPPTAKEOUT.
const CodigoSite kCodigosSite[] = {
    {"CFG_TVSBALCAO", "edtBalcao", "Venda Balcão", 1, ""},
    {"CFG_TVSDELIVERY", "edtDelivery", "Venda Delivery", 2, ""},
    {"CFG_TVSMESA", "edtMesa", "Venda Mesa", 3, ""},
    {"CFG_TVSCARTAO", "edtCartao", "Venda Cartão", 4, ""},
    {"CFG_TVSMANUALBALCAO", "edtManBalcao", "Venda Manual Balcão", 5, "  Nota Fiscal Manual  "},
    {"CFG_TVSMANUALDELIVERY", "edtManDelivery", "Venda Manual Delivery", 5, "  Nota Fiscal Manual  "},
    {"CFG_TVSMANUALMESA", "edtManMesa", "Venda Manual Mesa", 5, "  Nota Fiscal Manual  "},
    {"CFG_TVSMANUALCARTAO", "edtManCartao", "Venda Manual Cartão", 5, "  Nota Fiscal Manual  "},
    {"CFG_TVSAPPDELIVERY", "edtTvsAppDeli", "Delivery", 8, "Zunt Food App"},
    {"CFG_TVSAPPTAKEOUT", "edtTvsAppTakeOut", "Take Out", 9, "Zunt Food App"},
};

QString legendaCurta(const CodigoSite &c)
{
    const QString l = QString::fromUtf8(c.legenda);
    // The longer prefix has to be tested first, because "Venda Manual Mesa" begins with both.
    // Cutting its 13 characters gives "Mesa", while the short test would give "Manual Mesa".
    // "Venda Mesa" loses 6 characters and also becomes "Mesa"; "Take Out" has neither prefix and
    // is kept whole.
    return l.startsWith(QLatin1String("Venda Manual ")) ? l.mid(13) : l.startsWith(QLatin1String("Venda ")) ? l.mid(6) : l;
}

// The three exclusive modes. The enabled rules, the change handler and the first save check all
// walk this array, so a fourth mode added here is covered by the handler and the check, but still
// needs its own box with a livre rule.
const char *const kModosSite[] = {"CFG_TIPOVENDAGERAL", "CFG_TIPOVENDAPDV", "CFG_TIPOVENDAABERTURA"};

Pagina tipoVendaSite()
{
    Pagina p;
    p.objeto = QStringLiteral("pgTipoVendaSite");
    p.titulo = QStringLiteral("Códigos de Venda no Site");
    const QString modo = QStringLiteral("Modo de utilização do Código de \"Venda Site\"");
    // At most one mode: a checked one locks the other two.
    auto livre = [](const char *propria) {
        // The rule skips its own key and fails as soon as another mode is on. Keys are compared by
        // text with qstrcmp because the literal passed by the caller need not share an address
        // with the one in the array. The box that is on stays enabled, so it can be unticked to
        // free the others.
        return [propria](const Edicao &e) {
            for (const char *m : kModosSite)
                if (qstrcmp(m, propria) != 0 && e.marcado(QString::fromLatin1(m)))
                    return false;
            return true;
        };
    };
    p.campos = {
        comRegra(marca("ckbCFG_TIPOVENDAGERAL", "CFG_TIPOVENDAGERAL", QStringLiteral("Geral"), modo), livre("CFG_TIPOVENDAGERAL")),
        comRegra(marca("ckbCFG_TIPOVENDAPDV", "CFG_TIPOVENDAPDV", QStringLiteral("Por PDV"), modo), livre("CFG_TIPOVENDAPDV")),
        comRegra(marca("ckbCFG_TIPOVENDAABERTURA", "CFG_TIPOVENDAABERTURA", QStringLiteral("Por Abertura de Caixa"), modo),
                 livre("CFG_TIPOVENDAABERTURA")),
    };
    // The store-wide codes show only in the "Geral" mode. Each offers the sale types of its kind,
    // inactive ones too; leaving the code (or showing the page) clears one that is not an active
    // type of that kind, without a message.
    for (const CodigoSite &c : kCodigosSite) {
        // A new search is built for each row because the bound kind differs. The field receives it
        // complete, so nothing refers back to this local after the turn of the loop.
        Consulta tipos{QStringLiteral("CADTIPOVENDA"), QStringLiteral("TPV_CODIGO"), QStringLiteral("TPV_DESCRICAOPRODUCAO"), QString(),
                       QStringLiteral("Consulta de Tipo de Venda")};
        tipos.condicao = QStringLiteral("TPV_CODIGOFC = :TPV_CODIGOFC");
        tipos.valores = {{QStringLiteral("TPV_CODIGOFC"), c.tipo}};
        // This condition belongs to finding the name of a code and not to the search, so an
        // inactive type can be seen in the list without being accepted as the field's value.
        tipos.condicaoNome = QStringLiteral("TPV_ATIVO = 'S'");
        tipos.ordens = {{QStringLiteral("Descrição"), QStringLiteral("TPV_DESCRICAOPRODUCAO")}, {QStringLiteral("Código"), QStringLiteral("TPV_CODIGO")}};
        // The "Ativo" column is how the user tells the types apart in the search, since the list
        // mixes active and inactive ones.
        tipos.colunas = {{QStringLiteral("Descrição"), QStringLiteral("TPV_DESCRICAOPRODUCAO")},
                         {QStringLiteral("Código"), QStringLiteral("TPV_CODIGO")},
                         {QStringLiteral("Ativo"), QStringLiteral("TPV_ATIVO")}};
        Campo campo = comRegra(codigo(c.controle, c.chave, legendaCurta(c), tipos, 20, QString::fromUtf8(c.grupo)), quando("CFG_TIPOVENDAGERAL"));
        campo.visivel = quando("CFG_TIPOVENDAGERAL");
        p.campos.push_back(campo);
    }
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // Ticking one mode unticks whichever others are on. The boxes are already locked against
        // this on screen, so the loop matters for values set in another way. Setting "N" cannot
        // start a chain: a key that is not ticked fails the test at the top.
        for (const char *m : kModosSite)
            if (chave == QLatin1String(m) && e.marcado(chave))
                for (const char *outro : kModosSite)
                    if (qstrcmp(outro, m) != 0 && e.marcado(QString::fromLatin1(outro)))
                        e.definir(QString::fromLatin1(outro), QStringLiteral("N"));
    };
    comAjudas(p, {
        {"ckbCFG_TIPOVENDAPDV", "Indica se os códigos de tipo de venda site serão informados por PDV. "},
        {"ckbCFG_TIPOVENDAABERTURA", "Indica se os códigos de tipo de venda site serão informados por abertura de caixa. "},
    });
    return p;
}

std::vector<Verificacao> checagensTipoVendaSite()
{
    std::vector<Verificacao> lista;
    // One mode that is on is enough to pass. This check covers the case of none selected; keeping
    // the modes exclusive is the work of the rules and the change handler of the page.
    lista.push_back(checagem(23, "pgTipoVendaSite", "ckbCFG_TIPOVENDAGERAL", [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
        for (const char *m : kModosSite)
            if (e.marcado(QString::fromLatin1(m)))
                return std::nullopt;
        return recusa(QStringLiteral("Selecione qual deve ser o \"Modo de utilização do Código de Venda Site\"."));
    }));
    for (const CodigoSite &c : kCodigosSite) {
        // Separates the two delivery-app codes from the eight ordinary ones, because an empty code
        // is judged differently for them.
        const bool app = c.tipo >= 8;
        lista.push_back(checagem(app ? (c.tipo == 8 ? 25 : 26) : 24, "pgTipoVendaSite", c.controle,
                             [c, app](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                                 // In the other modes the store-wide codes are hidden, so their
                                 // contents are not judged and cannot block the save.
                                 if (!e.marcado(QStringLiteral("CFG_TIPOVENDAGERAL")))
                                     return std::nullopt;
                                 const QString cod = e.valor(QString::fromLatin1(c.chave)).trimmed();
                                 if (cod.isEmpty()) {
                                     if (!app)
                                         return recusa(QStringLiteral("Selecione o \"Código Venda Site\" para \"%1\".").arg(QString::fromUtf8(c.legenda)));
                                     const char *entrega = c.tipo == 8 ? "CFG_ZFDAPPDELIVERY" : "CFG_ZFDAPPTAKEOUT";
                                     // An empty app code matters when the integration is on and
                                     // that kind of delivery is offered. With CFG_ZUNTFOODAPP and
                                     // CFG_ZFDAPPTAKEOUT both "S", an empty take-out code is
                                     // refused; with CFG_ZFDAPPTAKEOUT at "F" the same empty code
                                     // passes.
                                     if (v(e, "CFG_ZUNTFOODAPP") == QLatin1String("S") && v(e, entrega) == QLatin1String("S"))
                                         return recusa(QStringLiteral("A loja está configurada para trabalhar com o tipo de entrega \"%1\" na integração "
                                                                      "com o Zunt Food. É necessário informar o tipo de venda site para este tipo de entrega.")
                                                           .arg(QString::fromUtf8(c.legenda)));
                                     return std::nullopt;
                                 }
                                 // The lookup works on a copy because its argument is also what
                                 // the message prints afterwards. The value held by the edition is
                                 // left as it was.
                                 QString faltam = cod;
                                 if (!Untfuncoes::ObterCodigosTipoVendaSite(faltam))
                                     return recusa(QStringLiteral("Código não encontrado: ") + faltam);
                                 return std::nullopt;
                             }));
    }
    return lista;
}

// The screen's own state of the call-centre page: the reload time locked by a click of
// "Efetivar importação de pedido automaticamente".
const QString kRecargaTravada = QStringLiteral("TELA.CALLRECARGATRAVADA");

// Builds the call-centre page. Three things decide what is enabled: the integration box, the
// chosen layout, and a lock on the reload time that lives in the edition as screen state.
Pagina callCenter()
{
    Pagina p;
    p.objeto = QStringLiteral("pgCallCenter");
    p.titulo = QStringLiteral("Call-Center");
    auto usa = quando("CFG_CALLCENTER");
    auto layout = [](const char *valor) {
        // A layout's own fields need the integration on as well as the layout chosen. The folders
        // for status files belong to layout "2" and the one for reasons to layout "3", so at most
        // one of the two sets is enabled at a time.
        return [valor](const Edicao &e) { return e.marcado(QStringLiteral("CFG_CALLCENTER")) && v(e, "CFG_CALLTIPOLAYOUT") == QLatin1String(valor); };
    };
    Consulta cliente{QStringLiteral("CADCLIENTE"), QStringLiteral("CLI_CODIGO"), QStringLiteral("CLI_NOME"),
                     QStringLiteral("Cliente não cadastrado."), QStringLiteral("Consulta de Cliente")};
    cliente.ordens = cliente.colunas = {{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")},
                                        {QStringLiteral("Código"), QStringLiteral("CLI_CODIGO")},
                                        {QStringLiteral("Telefone"), QStringLiteral("CLI_FONE")}};
    // Only a courier is the default courier; the search offers the active ones.
    Consulta entregador{QStringLiteral("CADFUNCIONARIO"), QStringLiteral("FUN_CODIGO"), QStringLiteral("FUN_NOME"),
                        QStringLiteral("Entregador não cadastrado."), QStringLiteral("Consulta de Entregador")};
    entregador.condicao = QStringLiteral("FUN_ENTREGADOR = 'S'");
    // The active test is kept out of condicao because it concerns what the search offers. The save
    // check asks for FUN_ENTREGADOR and not for FUN_ATIVO, so a courier who has since become
    // inactive does not block the save.
    entregador.condicaoLista = QStringLiteral("FUN_ATIVO = 'S'");
    entregador.ordens = entregador.colunas = {{QStringLiteral("Nome"), QStringLiteral("FUN_NOME")}, {QStringLiteral("Código"), QStringLiteral("FUN_CODIGO")}};
    cliente.limparNaCarga = entregador.limparNaCarga = true;
    p.campos = {
        marca("ckbCFG_CALLCENTER", "CFG_CALLCENTER", QStringLiteral("Utilizar integração com Call-Center")),
        comRegra(lista("cbxCFG_CALLTIPOLAYOUT", "CFG_CALLTIPOLAYOUT", QStringLiteral("Tipo de Layout de Importação"),
                       {QStringLiteral("Axa 24 Horas"), QStringLiteral("Disk Cook"), QStringLiteral("AlSaraiva"), QStringLiteral("ZUZazur")},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                 usa),
        comRegra(pasta("dirCFG_CALLPATHREC", "CFG_CALLPATHREC", QStringLiteral("Caminho para recebimento de dados (REC) - Pedidos")), usa),
        comRegra(pasta("dirCFG_CALLPATHRESP", "CFG_CALLPATHRESP", QStringLiteral("Caminho para resposta de dados (RESP) – Retorno de Pedidos")), usa),
        comRegra(pasta("dirCFG_CALLPATHSTATUSLOJA", "CFG_CALLPATHSTATUSLOJA", QStringLiteral("Caminho para geração de arquivo de status de loja")),
                 layout("2")),
        comRegra(pasta("dirCFG_CALLPATHSTATUSPROD", "CFG_CALLPATHSTATUSPROD", QStringLiteral("Caminho para geração de arquivo de status de produto")),
                 layout("2")),
        comRegra(pasta("dirCFG_CALLPATHMOTIVOS", "CFG_CALLPATHMOTIVOS", QStringLiteral("Caminho para importação dos Motivos do Call-Center")),
                 layout("3")),
        comRegra(codigo("cedCALLCLIENTEPADRAO", "CFG_CALLCLIENTEPADRAO", QStringLiteral("Cliente Padrão para Importação"), cliente, 6), usa),
        // Its "[F2]" follows the code, as every code's does: while the orders go through the
        // dispatch the default courier is empty, and a search left enabled would fill it again.
        comRegra(codigo("cedCALLENTREGADORPADRAO", "CFG_CALLENTREGADORPADRAO", QStringLiteral("Entregador Padrão para Importação"), entregador, 6),
                 [](const Edicao &e) { return e.marcado(QStringLiteral("CFG_CALLCENTER")) && !e.marcado(QStringLiteral("CFG_CALLTRABEXPEDICAOPED")); }),
        comRegra(comSufixo(comDigitos(inteiro("speCFG_CALLTEMPORECARREGARCONS", "CFG_CALLTEMPORECARREGARCONS",
                                              QStringLiteral("Tempo para recarregar consulta automaticamente"), 2, 999),
                                      2),
                           QStringLiteral("segundos")),
                 [usa](const Edicao &e) { return usa(e) && !e.marcado(kRecargaTravada); }),
        comRegra(marca("ckbCFG_CALLENVIARPRODUCAO", "CFG_CALLENVIARPRODUCAO", QStringLiteral("Enviar o pedido para produção")), usa),
        comRegra(marca("ckbCFG_CALLTRABEXPEDICAOPED", "CFG_CALLTRABEXPEDICAOPED",
                       QStringLiteral("Trabalhar com processo de expedição para pedido importado")),
                 usa),
        comRegra(marca("chkCFG_CALLIMPORTCLIENTE", "CFG_CALLIMPORTCLIENTE", QStringLiteral("Importar dados do cliente")), usa),
        comRegra(lista("cbCFG_CALLCHAVEIDENTFICACAO", "CFG_CALLCHAVEIDENTFICACAO", QStringLiteral("Chave para Identificação do Cliente"),
                       {QStringLiteral("Código de Integração"), QStringLiteral("Telefone + Nome Cliente")}, {QStringLiteral("0"), QStringLiteral("1")}),
                 quando("CFG_CALLIMPORTCLIENTE")),
        marca("ckbEnviStatPedi", "CFG_CALLENVIARSTATUSPEDIDO", QStringLiteral("Enviar arquivo de status de pedido")),
        // Follows the layout alone: while the integration is off the layout cannot change, so the
        // box keeps the state it had.
        comRegra(marca("ckbCFG_CALLEFETIVARIMPOPEDIDOAUTO", "CFG_CALLEFETIVARIMPOPEDIDOAUTO",
                       QStringLiteral("Efetivar importação de pedido automaticamente")),
                 [](const Edicao &e) { return v(e, "CFG_CALLTIPOLAYOUT") == QLatin1String("0"); }),
        marca("ckbImprConfImpPedi", "CFG_CALLIMPRCONFMOMEIMPO", QStringLiteral("Imprimir conferência no momento da importação ")),
    };
    // A reload time stored below 1 shows as 30 seconds (no change to save).
    p.aoCarregar = [](Edicao &e) {
        // Empty text and text that is no number leave ok false and become 30, as do 0 and
        // negatives; a stored 45 is kept. carregarValor is used so that merely opening the screen
        // does not leave something to be saved.
        bool ok = false;
        const int segundos = e.valor(QStringLiteral("CFG_CALLTEMPORECARREGARCONS")).trimmed().toInt(&ok);
        if (!ok || segundos < 1)
            e.carregarValor(QStringLiteral("CFG_CALLTEMPORECARREGARCONS"), QStringLiteral("30"));
    };
    // The lock follows the event and not the value: any change of the automatic-import box sets
    // it, ticking or unticking alike. A later change of the integration box or of the status-file
    // box removes it. The reload time is then enabled again if the integration is on.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // Orders that go through the dispatch get their courier there.
        if (chave == QLatin1String("CFG_CALLTRABEXPEDICAOPED") && e.marcado(chave))
            e.definir(QStringLiteral("CFG_CALLENTREGADORPADRAO"), QString());
        // Clicking "Efetivar importação..." (only possible while it is enabled) disables the reload
        // time; the integration's own rule (its box, the status-file box) enables it again.
        if (chave == QLatin1String("CFG_CALLEFETIVARIMPOPEDIDOAUTO"))
            e.definir(kRecargaTravada, QStringLiteral("S"));
        else if (chave == QLatin1String("CFG_CALLCENTER") || chave == QLatin1String("CFG_CALLENVIARSTATUSPEDIDO"))
            e.definir(kRecargaTravada, QStringLiteral("N"));
    };
    comAjudas(p, {
        {"ckbCFG_CALLCENTER", "Indica se a loja irá utilizar a integração com o Call-Center. "},
        {"dirCFG_CALLPATHREC", " Informe o caminho para recebimento de dados (REC) dos pedidos do Call-Center. "},
        {"dirCFG_CALLPATHRESP", " Informe o caminho para resposta de dados (RESP) de retorno dos pedidos do Call-Center. "},
        {"cedCALLENTREGADORPADRAO", " Informe o entregador padrão para importação de pedido de Call-Center. "},
        {"speCFG_CALLTEMPORECARREGARCONS", " Digite o tempo, em segundos, para recarregar a consulta de pedidos automaticamente. "},
    });
    return p;
}

// Builds the save checks of the call-centre page: three folders that matter for one layout, and
// the default courier, which is checked whenever a code is present.
std::vector<Verificacao> checagensCallCenter()
{
    std::vector<Verificacao> lista;
    const std::pair<const char *, const char *> pastas[] = {
        {"dirCFG_CALLPATHREC", "Favor informar o Caminho para recebimento de dados (REC) - Pedidos."},
        {"dirCFG_CALLPATHRESP", "Favor informar o Caminho para resposta de dados (RESP) – Retorno de Pedidos."},
        {"dirCFG_CALLPATHMOTIVOS", "Favor informar o Caminho para importação dos Motivos do Call-Center."},
    };
    for (const auto &[controle, mensagem] : pastas) {
        // The settings key is derived from the control name. Cutting the 7 characters of "dirCFG_"
        // from "dirCFG_CALLPATHREC" leaves "CALLPATHREC", and the prefix makes it
        // "CFG_CALLPATHREC". A control added to the table must follow the same naming, or the
        // check would read another key.
        const QString chave = QStringLiteral("CFG_") + QString::fromLatin1(controle).mid(7);
        const char *msg = mensagem;
        lista.push_back(checagem(62, "pgCallCenter", controle, [chave, msg](const Edicao &e, const Contexto &ctx) -> std::optional<Recusa> {
            // The folders are demanded for layout "3" while the integration is on. The receiving
            // and answering folders can be filled in under every layout, but the others save
            // without them.
            if (!e.marcado(QStringLiteral("CFG_CALLCENTER")) || v(e, "CFG_CALLTIPOLAYOUT") != QLatin1String("3"))
                return std::nullopt;
            // More than presence is asked: the trimmed path goes to pastaExiste with the save's
            // context, and a folder that is not found is refused with the same message as one left
            // empty.
            if (!pastaExiste(ctx, e.valor(chave).trimmed()))
                return recusa(QString::fromUtf8(msg));
            return std::nullopt;
        }));
    }
    // Only a courier may be the default courier.
    lista.push_back(checagem(62, "pgCallCenter", "cedCALLENTREGADORPADRAO", [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
        const QString cod = v(e, "CFG_CALLENTREGADORPADRAO");
        // The default courier is optional. It is also emptied when orders go through dispatch, so
        // refusing an empty code would block that configuration.
        if (cod.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qint64 n = cod.toLongLong(&ok);
        DataSetPtr ds;
        // The conversion is tested first, so a code that is no number is refused without a query.
        // A failed query is treated like an unknown courier, which means the save stops when the
        // code cannot be confirmed.
        if (!ok
            || MDDatabase->Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :COD "
                                                    "AND FUN_ENTREGADOR = 'S'"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", e.loja()}, {"COD", n}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            return recusa(QStringLiteral("Entregador não cadastrado."));
        return std::nullopt;
    }));
    return lista;
}

// The coupon programme's modules: the option that offers it and the one that opens its
// identification by itself.
struct ModuloKirtFa
{
    // The option names are stored without the prefix; kPrefixoFidelidade is put in front wherever
    // a key is built. disponivel and automatico form a pair, and the second may be on only while
    // the first is.
    const char *disponivel;
    const char *ckbDisponivel;
    const char *automatico;
    const char *ckbAutomatico;
    const char *legendaDisponivel;
    const char *legendaAutomatico;
};
// This table is walked by the field builder, the change handler and the load handler of the
// loyalty page, so a module added here gets both boxes and the rule between them.
const ModuloKirtFa kModulosKirtFa[] = {
    {"BALPROGFIDELIDADE", "ckbBalProgFidelidade", "BALIDENTCUPAUTO", "ckbBalIidentCupAuto", "Venda Balcão / AutoAtendimento", "Venda Balcão"},
    {"DELPROGFIDELIDADE", "ckbDelProgFidelidade", "DELIDENTCUPAUTO", "ckbDelIidentCupAuto", "Venda Delivery", "Venda Delivery"},
    {"MESPROGFIDELIDADE", "ckbMesProgFidelidade", "MESIDENTCUPAUTO", "ckbMesIidentCupAuto", "Venda Mesa", "Venda Mesa"},
    {"CARPROGFIDELIDADE", "ckbCarProgFidelidade", "CARIDENTCUPAUTO", "ckbCarIidentCupAuto", "Venda Cartão", "Venda Cartão"},
    {"NFPROGFIDELIDADE", "ckbNfProgFidelidade", "NFIDENTCUPAUTO", "ckbNfIidentCupAuto", "NF Manual", "NF Manual"},
};

// The tab "Kirt Fã": the options of the store's coupon programme, shown only when the store has one.
std::vector<Campo> camposKirtFa()
{
    // The three groups start with the same tab name. What follows the bar separates the two module
    // groups from the options placed directly under the tab.
    const QString aba = QStringLiteral("Kirt Fã");
    const QString disponivel = aba + QStringLiteral("| Disponível nos seguintes módulos ");
    const QString automatico = aba + QStringLiteral("| Abrir automaticamente nos seguintes módulos ");
    // Makes one option of the programme: a check box built without a settings key, then keyed with
    // the programme's prefix. Visibility is asked of the edition each time, so the same page
    // serves stores with and without a programme.
    auto opcao = [](const char *controle, const char *nome, const QString &legenda, const QString &grupo) {
        Campo c = marca(controle, "", legenda, grupo);
        c.chave = kPrefixoFidelidade + QLatin1String(nome);
        c.visivel = [](const Edicao &e) { return e.temProgramaFidelidade(); };
        return c;
    };
    // Within this function the name refers to the list of fields and hides the helper that reads
    // values, so the rules below call e.marcado directly.
    std::vector<Campo> v;
    v.push_back(opcao("ckbAceitarCupDiaRestrito", "ACEITARCUPDIARESTRITO", QStringLiteral("Trabalhar com cupom promocional em dias restritos"), aba));
    // Asking for a manager's authorisation makes sense once coupons are accepted on restricted
    // days, so this box is enabled by the one above it.
    v.push_back(comRegra(opcao("ckbAceitarCupDiaRestAutGer", "ACEITARCUPDIARESTAUTGER",
                               QStringLiteral("Solicitar autorização de gerente para liberar cupom em dias restritos"), aba),
                         [](const Edicao &e) { return e.marcado(kPrefixoFidelidade + QLatin1String("ACEITARCUPDIARESTRITO")); }));
    for (const ModuloKirtFa &m : kModulosKirtFa)
        v.push_back(opcao(m.ckbDisponivel, m.disponivel, QString::fromUtf8(m.legendaDisponivel), disponivel));
    // A second loop over the same table keeps all the "available" boxes ahead of the "open
    // automatically" ones. Each automatic box is enabled by the availability of its own module.
    for (const ModuloKirtFa &m : kModulosKirtFa) {
        // The key is a local of this turn of the loop and is captured by value, because the rule
        // is evaluated long after the loop has ended.
        const QString chave = kPrefixoFidelidade + QLatin1String(m.disponivel);
        v.push_back(comRegra(opcao(m.ckbAutomatico, m.automatico, QString::fromUtf8(m.legendaAutomatico), automatico),
                             [chave](const Edicao &e) { return e.marcado(chave); }));
    }
    return v;
}

// Builds the loyalty page from two parts: the store programme's options, visible where the store
// has one, and the external programmes chosen by type. The module pairs are kept consistent both
// on change and on load.
Pagina fidelidade()
{
    Pagina p;
    p.objeto = QStringLiteral("pgFidelidadeEspecifico");
    p.titulo = QStringLiteral("Programas de Fidelidade");
    const QString dotz = QStringLiteral("DOTZ / Vantagens");
    const QString quirm = QStringLiteral("Zunt");
    const QString barramento = QStringLiteral("Barramento Zunt");
    auto programa = [](std::initializer_list<const char *> tipos) {
        // The types are copied into strings held by the rule, for the same reason as on the card
        // page: the initializer_list does not outlive the call. An empty type matches none of the
        // lists, so the fields stay disabled as they do for "0".
        std::vector<QString> t;
        for (const char *x : tipos)
            t.push_back(QString::fromLatin1(x));
        return [t](const Edicao &e) { return std::find(t.begin(), t.end(), v(e, "CFG_FIDELIDADETIPO")) != t.end(); };
    };
    Campo chave = texto("edtChavInteZunt", "CFG_CHAVEINTEGRACAOZUNT", QStringLiteral("Chave Integração"), 40, barramento, Tipo::Senha);
    chave.segredo = true;
    p.campos = camposKirtFa();
    comAjudas(p, {
        {"ckbAceitarCupDiaRestrito", "Indica se irá aceitar cupom promocional em dias restritos. "},
        {"ckbAceitarCupDiaRestAutGer", "Indica se irá solicitar autorização de gerente para liberar cupom em dias restritos. "},
    });
    // Appended after the programme's own options, whose help texts have just been attached.
    // Assigning here would discard them.
    p.campos.insert(p.campos.end(), {
        lista("cbxCFG_FIDELIDADETIPO", "CFG_FIDELIDADETIPO", QStringLiteral("Selecione o programa de fidelidade"),
              {QStringLiteral("Nenhum"), QStringLiteral("Dotz"), QStringLiteral("Vantagens")},
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, dotz),
        comRegra(marca("ckbCFG_DOTZABRIRAUTO", "CFG_DOTZABRIRAUTO", QStringLiteral("Abrir a tela de identificação automaticamente"), dotz),
                 programa({"1"})),
        comRegra(texto("edtCFG_DOTZPARCEIRO", "CFG_DOTZPARCEIRO", QStringLiteral("Código do Parceiro"), 9, dotz, Tipo::Inteiro), programa({"1", "2"})),
        comRegra(texto("edtCFG_DOTZLOJA", "CFG_DOTZLOJA", QStringLiteral("Código da Loja"), 9, dotz, Tipo::Inteiro), programa({"1"})),
        comRegra(texto("edtCFG_DOTZNOMEPARCEIRO", "CFG_DOTZNOMEPARCEIRO", QStringLiteral("Nome do Parceiro"), 40, dotz), programa({"1", "2"})),
        marca("ckbCFG_QUIRMFIDELIDADE", "CFG_QUIRMFIDELIDADE", QStringLiteral("Trabalhar com programa de fidelidade Zunt"), quirm),
        texto("edCodiLojaQuirm", "CFG_QUIRMCODIGOLOJA", QStringLiteral("Código da loja"), 40, quirm),
        texto("edEndeWS", "CFG_QUIRMENDERECOWS", QStringLiteral("Endereço WS"), 100, quirm),
        marca("ckbCFG_QUIRMHOMOLOGACAO", "CFG_QUIRMFIDELIDADEHOMOLOGACAO", QStringLiteral("Ambiente de homologação"), quirm),
        marca("ckbTrabProgFideZunt", "CFG_FIDELIDADEZUNT", QStringLiteral("Trabalhar com Barramento da Zunt"), barramento),
        chave,
        texto("edtEndeWSZunt", "CFG_ENDERECOWSZUNT", QStringLiteral("Endereço WS "), 100, barramento),
        texto("edtCodiLojaFideZunt", "CFG_CODIGOLOJAINTEGRACAOZUNT", QStringLiteral("Código da loja "), 40, barramento),
    });
    comAjudas(p, {
        {"edtCFG_DOTZLOJA", " Digite o código da loja no programa DOTZ."},
        {"edtCFG_DOTZNOMEPARCEIRO", " Digite o nome do parceiro."},
        {"ckbCFG_DOTZABRIRAUTO", "Indica se irá abrir a tela de identificação do cliente automaticamente. "},
    });
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // A module without the programme does not open its identification by itself.
        for (const ModuloKirtFa &m : kModulosKirtFa)
            if (chave == kPrefixoFidelidade + QLatin1String(m.disponivel) && !e.marcado(chave))
                e.definir(kPrefixoFidelidade + QLatin1String(m.automatico), QStringLiteral("N"));
    };
    // The same when the store is loaded: a module without the programme shows its box unchecked.
    p.aoCarregar = [](Edicao &e) {
        // Without a programme the options are hidden, so nothing is corrected and no change is
        // created that the user could not see.
        if (!e.temProgramaFidelidade())
            return;
        for (const ModuloKirtFa &m : kModulosKirtFa) {
            const QString automatico = kPrefixoFidelidade + QLatin1String(m.automatico);
            // The automatic box is tested as well, so definir is called just where there is
            // something to correct. A store whose pairs already agree comes out of the load
            // without a pending change.
            if (!e.marcado(kPrefixoFidelidade + QLatin1String(m.disponivel)) && e.marcado(automatico))
                e.definir(automatico, QStringLiteral("N"));
        }
    };
    // Digits only in the partner and store codes: the whole-number field takes up to nine digits.
    for (Campo &c : p.campos)
        if (c.tipo == Tipo::Inteiro) {
            // The limits are set once the list is complete, and the loop takes the fields by
            // reference so that the stored ones are changed and not copies. The partner and store
            // codes are the whole-number fields here, and 999999999 is the largest value of nine
            // digits.
            c.minimo = 0;
            c.maximo = 999999999;
        }
    // The action carries its handler, then the rule that enables it, then the one that shows it.
    // It can be used with types "1" and "2", the ones that need a partner. The handler gets the
    // parent window because it opens a dialog.
    p.acoes = {{QStringLiteral("btnConfigEnvio"), QStringLiteral("Configuração de Envio"),
                [](Edicao &e, QWidget *pai) {
                    if (gDialogoEnvioDotz)
                        gDialogoEnvioDotz(e, pai);
                },
                [programa](const Edicao &e) { return !homologacao() && programa({"1", "2"})(e); },
                // the Dotz group is hidden in the homologated version, its transfer settings with it
                [](const Edicao &) { return !homologacao(); }}};
    return p;
}

std::vector<Verificacao> checagensFidelidade()
{
    return {
        checagem(50, "pgFidelidadeEspecifico", "edtCFG_DOTZPARCEIRO", [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
            // One check covers three fields, in the order they are asked. An empty type counts as
            // no programme, like "0", and nothing further is demanded.
            const QString tipo = v(e, "CFG_FIDELIDADETIPO");
            if (tipo.isEmpty() || tipo == QLatin1String("0"))
                return std::nullopt;
            if (vazio(v(e, "CFG_DOTZPARCEIRO")))
                return recusa(QStringLiteral("Digite o código do parceiro do programa de fidelidade."));
            // The check is registered for the partner code, so a refusal that concerns another
            // field names that field's control as its second argument. Without it the refusal
            // would be tied to the wrong control.
            if (vazio(v(e, "CFG_DOTZNOMEPARCEIRO")))
                return recusa(QStringLiteral("Digite o nome do parceiro do programa de fidelidade."), QStringLiteral("edtCFG_DOTZNOMEPARCEIRO"));
            // The store code is demanded for type "1" alone, the same type that enables its field;
            // with type "2" the save goes through without it.
            if (tipo == QLatin1String("1") && vazio(v(e, "CFG_DOTZLOJA")))
                return recusa(QStringLiteral("Digite o código da loja para o programa DOTZ."), QStringLiteral("edtCFG_DOTZLOJA"));
            return std::nullopt;
        }),
    };
}

// Builds the online-ordering page. The terminal code is the stored setting, and the box above it
// is derived from it under a TELA key: the load handler sets the box, and the change handler keeps
// the two in step from then on.
Pagina zuntFood()
{
    Pagina p;
    p.objeto = QStringLiteral("pgZuntFood");
    p.titulo = QStringLiteral("Zunt Food");
    const QString tipos = QStringLiteral("Zunt Food - Tipos de entrega");
    const QString tempo = QStringLiteral("Tempo para envio para produção - antes do horário agendado");
    const QString info = QStringLiteral("Informação Adicional");
    Consulta pdv{QStringLiteral("CADPDV"), QStringLiteral("PDV_CODIGO"), QStringLiteral("PDV_DESCRICAO"), QStringLiteral("PDV não cadastrado."),
                 QStringLiteral("Consulta de PDV")};
    pdv.ordens = {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}};
    pdv.colunas = {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}};
    Campo pdvBalcao = comRegra(codigo("edtZfdPdv", "CFG_ZFDPDVIMPOBALCAO", QStringLiteral("PDV"), pdv, 6, QStringLiteral("Importação pela Venda Balcão")),
                               quando("TELA.ZFDPDV"));
    // Leaving the terminal: 0 is no terminal, an unknown one is not kept; either is told and cleared,
    // a stored one too when the store loads.
    pdvBalcao.sairNaCarga = true;
    // Any six characters are typed: what is no whole number is refused on leaving, with its message.
    pdvBalcao.filtro = QStringLiteral(".*");
    // The search is captured by value because this handler runs after the function has returned.
    // It is the same search the field uses, so the code is judged against the table the user picks
    // from.
    pdvBalcao.aoSair = [pdv](Edicao &e) {
        const QString chave = QStringLiteral("CFG_ZFDPDVIMPOBALCAO");
        const QString t = e.valor(chave).trimmed();
        if (t.isEmpty())
            return true;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // The tests run from cheap to costly: "abc" and "0" are called invalid without a lookup,
        // and a number that has no name in the store's table is called unregistered. A null
        // pointer means the code is good. This local hides the refusal helper of the same name
        // inside the handler.
        const char *recusa = !ok || n == 0 ? "PDV inválido." : (!nomeDoCodigo(pdv, e.loja(), t) ? "PDV não cadastrado." : nullptr);
        if (!recusa)
            return true;
        Untfuncoes::Mensagem(QStringLiteral("Atenção"), QString::fromUtf8(recusa));
        // The code is cleared after the message has been closed. The change handler does not
        // untick the box when the terminal becomes empty, so the field stays enabled for another
        // attempt.
        e.definir(chave, QString());
        return false;
    };
    // What comes with the store's settings is shown, never edited here.
    p.campos = {
        comRegra(marca("ckbZuntFoodApp", "CFG_ZUNTFOODAPP", QStringLiteral("Utilizar integração com Zunt Food")), nunca),
        texto("edtZfdEndeWebServ", "CFG_ZFDENDERECOWEBSERVICE", QStringLiteral("Endereço do webservice para integração"), 0, {}, Tipo::Leitura),
        comRegra(marca("ckbZfdAppDeli", "CFG_ZFDAPPDELIVERY", QStringLiteral("Delivery (Entrega em domicílio)"), "S", "F", tipos), nunca),
        comRegra(marca("ckbZfdAppTakeOut", "CFG_ZFDAPPTAKEOUT", QStringLiteral("Take Out (Retirada na loja)"), "S", "F", tipos), nunca),
        comSufixo(texto("edtZfdTempEnvProdDeli", "CFG_ZFDTEMPOENVIARPRODUCAODELIVERY", QStringLiteral("Delivery"), 0, tempo, Tipo::Leitura),
                  QStringLiteral("minutos")),
        comSufixo(texto("edtZfdTempEnvProdTakeOut", "CFG_ZFDTEMPOENVIARPRODUCAOTAKEOUT", QStringLiteral("Take Out"), 0, tempo, Tipo::Leitura),
                  QStringLiteral("minutos")),
        comRegra(comSufixo(comDigitos(inteiro("edtTempRecaCons", "CFG_ZFDTEMPORECARREGARCONS",
                                              QStringLiteral("Tempo para recarregar consulta automaticamente"), 30, 999),
                                      2),
                           QStringLiteral("segundos")),
                 quando("CFG_ZUNTFOODAPP")),
        // whether the counter sale imports the orders: the terminal holds it, the box only says so
        marca("ckbZfdPDV", "TELA.ZFDPDV", QStringLiteral("Importar pedidos do Zunt Food pelo módulo de Venda Balcão."),
              QStringLiteral("Importação pela Venda Balcão")),
        pdvBalcao,
        marca("ckbEnviNomeInfo", "CFG_ZFDENVINOMEINFOADIC", QStringLiteral("Enviar nome do cliente como informação adicional")),
        comRegra(texto("edtNomeInfoAdic", "CFG_ZFDINFOLEGENDA", QStringLiteral("Legenda"), 15, info), quando("CFG_ZFDENVINOMEINFOADIC")),
        comRegra(marca("edtCFG_ZFDGERAARQUSTAT", "CFG_ZFDGERAARQUSTAT",
                       QStringLiteral("Gerar arquivo de status dos pedidos na expedição / fechamento / cancelamento (Call-Center e ZuntFood)")),
                 nunca),
        comRegra(marca("edtCFG_CUPOMVENDAZUNTFOOD", "CFG_CUPOMVENDAZUNTFOOD",
                       QStringLiteral("Gerar arquivo com os dados do cupom no momento da importação dos pedidos (Call-Center e ZuntFood)")),
                 nunca),
    };
    // the box is checked when the store loads with a terminal; unchecked, the terminal goes
    p.aoCarregar = [](Edicao &e) {
        // "N" is set just where the terminal is already empty, so the clearing that goes with an
        // unticked box has nothing to lose here.
        e.definir(QStringLiteral("TELA.ZFDPDV"), v(e, "CFG_ZFDPDVIMPOBALCAO").isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    };
    // a terminal that arrives from elsewhere (an imported settings file) checks the box
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // The key is trimmed and upper-cased before the comparison, so it matches however it was
        // written. The two branches cannot chase each other: an emptied terminal satisfies
        // neither, and neither does a box that has just been ticked.
        const QString k = chave.trimmed().toUpper();
        if (k == QLatin1String("TELA.ZFDPDV") && !e.marcado(QStringLiteral("TELA.ZFDPDV")))
            e.definir(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QString());
        else if (k == QLatin1String("CFG_ZFDPDVIMPOBALCAO") && !v(e, "CFG_ZFDPDVIMPOBALCAO").isEmpty())
            e.definir(QStringLiteral("TELA.ZFDPDV"), QStringLiteral("S"));
    };
    return p;
}

std::vector<Verificacao> checagensZuntFood()
{
    return {
        checagem(63, "pgZuntFood", "edtZfdPdv", [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
            const QString cod = v(e, "CFG_ZFDPDVIMPOBALCAO");
            // No terminal is a valid choice and means that the counter sale does not import the
            // orders.
            if (cod.isEmpty())
                return std::nullopt;
            bool ok = false;
            const int n = cod.toInt(&ok);
            // The form of the code is tested here, and whether it is registered is tested when the
            // field is left or the store is loaded. "0" is refused, in agreement with the rule on
            // leaving the field.
            if (!ok || n == 0)
                return recusa(QStringLiteral("PDV inválido."));
            return std::nullopt;
        }),
    };
}

// The totaliser is asked for only where a terminal of the store prints on a fiscal printer.
bool temTerminalSemNFCe(int loja)
{
    DataSetPtr ds;
    // COALESCE makes an unset flag count as "N", so a terminal without a value is counted among
    // those that do not issue NFC-e. When the query fails the answer is true, so the totaliser is
    // asked for in case of doubt and not silently skipped.
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADPDV WHERE LOJ_CODIGO = :LOJ "
                                             "AND COALESCE(PDV_NOTAFISCALCONSUMIDOR, 'N') <> 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return true;
    // COUNT returns one row even for a store without terminals, so there is no test for an empty
    // result; such a store gives 0 and the answer is false.
    return ds->FieldByName(QStringLiteral("N")).asInteger() > 0;
}

Pagina doacao()
{
    Pagina p;
    p.objeto = QStringLiteral("pgProgDoacao");
    p.titulo = QStringLiteral("Programa de Doação");
    const QString grupo = QStringLiteral("  Projeto Arredondar  ");
    auto arredondar = [](const Edicao &e) { return v(e, "CFG_PROGDOACAO") == QLatin1String("1"); };
    // The totaliser's rule asks the database each time it is evaluated, but just while the
    // programme is "1", because the edition is tested first. The message and the automatic
    // question depend on the programme alone.
    p.campos = {
        doEscritorio(lista("cbxCFG_PROGDOACAO", "CFG_PROGDOACAO", QStringLiteral("Programa de doações"),
                           {QStringLiteral("Nenhum"), QStringLiteral("Arredondar")}, {QStringLiteral("0"), QStringLiteral("1")})),
        comRegra(texto("edtCFG_PROGDOACAOTOTALIZADOR", "CFG_PROGDOACAOTOTALIZADOR", QStringLiteral("Descrição do Totalizador no ECF"), 20, grupo),
                 [arredondar](const Edicao &e) { return arredondar(e) && temTerminalSemNFCe(e.loja()); }),
        doEscritorio(comRegra(texto("dbeMensaConfDoac", "CFG_PROGDOACAOMSGCONFIRM",
                                    QStringLiteral("Mensagem de confirmação de doação para o programa"), 200, grupo),
                              arredondar)),
        doEscritorio(comRegra(marca("chkCFG_PROGDOACAOAUTOMATICO", "CFG_PROGDOACAOAUTOMATICO",
                                    QStringLiteral("Solicitar confirmação de doação automaticamente"), grupo),
                              arredondar)),
    };
    return p;
}

std::vector<Verificacao> checagensDoacao()
{
    return {
        checagem(57, "pgProgDoacao", "edtCFG_PROGDOACAOTOTALIZADOR", [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
            // Repeats the conditions that enable the field, so a totaliser that cannot be typed is
            // not demanded. The query stands last and runs when the programme is on and the
            // description is blank.
            if (v(e, "CFG_PROGDOACAO") == QLatin1String("1") && vazio(v(e, "CFG_PROGDOACAOTOTALIZADOR")) && temTerminalSemNFCe(e.loja()))
                return recusa(QStringLiteral("Informe a Descrição do Totalizador para o Programa de Doação Arredondar."));
            return std::nullopt;
        }),
    };
}

} // namespace

// Adds the certificate group to a page that the caller has already built, so it must be applied
// before that page is registered by value. The fields are read-only: their contents change through
// the selection dialog or the clear button.
void acrescentarCertificado(Pagina &paf)
{
    const QString grupo = QStringLiteral("Certificado Digital");
    Campo senha = texto("edtCertSenha", "CFG_PAFFISCOCERTIFICADOSENHA", QStringLiteral("Senha do certificado"), 0, grupo, Tipo::Leitura);
    // The password must be marked as secret before it is copied into the page below; a change to
    // this local after that push_back would not reach the page.
    senha.segredo = true;
    // The elements of a braced list are const, so each is taken by value before being added. The
    // order of the list is the order in which the fields join the page.
    for (Campo c : {texto("edtCertRazaSoci", "CFG_PAFFISCOCERTIFICADORAZAO", QStringLiteral("Razão Social "), 0, grupo, Tipo::Leitura),
                    texto("edtCertVali", "CFG_PAFFISCOCERTIFICADOVALIDADE", QStringLiteral("Validade"), 0, grupo, Tipo::Leitura),
                    texto("edtCertArquivo", "CFG_PAFFISCOCERTIFICADOARQUIVO", QStringLiteral("Arquivo"), 0, grupo, Tipo::Leitura)})
        paf.campos.push_back(c);
    // The password lives in the edition only as a secret; no control shows it.
    senha.controle.clear();
    paf.campos.push_back(senha);
    // Selecting is an action and clearing is a button field because their handlers differ: the
    // dialog needs the parent window, while clearing needs nothing but the edition. The empty last
    // argument leaves this action without an enabling rule.
    paf.acoes.push_back({QStringLiteral("btnSeleCert"), QStringLiteral("Selecionar Certificado"), [](Edicao &e, QWidget *pai) {
                             if (gDialogoCertificado)
                                 gDialogoCertificado(e, pai);
                         }, {}});
    paf.campos.push_back(botao("btnLimpar", QStringLiteral("Limpar"), [](Edicao &e) { LimparCertificado(e); }, grupo));
}

// Builds and registers the ten pages with their save checks. The builders read string constants
// defined at namespace level, so call this once the program is running and not from the
// initialiser of another static object, whose order relative to those constants is not fixed.
void RegistrarPaginasIntegracao()
{
    registrarPagina(nfe());
    // The list passed here also holds the checks of the second NFC-e page, which is registered
    // below without any. Registering this page without its list would remove the save checks of
    // both.
    registrarPagina(nfce1(), checagensNFCe());
    registrarPagina(nfce2());
    registrarPagina(sintegra());
    registrarPagina(tef(), checagensTef());
    registrarPagina(tipoVendaSite(), checagensTipoVendaSite());
    registrarPagina(callCenter(), checagensCallCenter());
    registrarPagina(fidelidade(), checagensFidelidade());
    registrarPagina(zuntFood(), checagensZuntFood());
    registrarPagina(doacao(), checagensDoacao());
}

} // namespace ConfigGeral
