/*
 * Holds the registry of settings pages and the edition of one store's settings, and moves that
 * edition between the screen, the database and a settings file. Pages register their fields and
 * checks first; loading relies on those fields to know which keys are enciphered. An edition keeps
 * the current values beside a copy of the loaded ones, and the difference between the two decides
 * what a save writes and audits. A save runs the checks, asks for confirmation, writes the changed
 * parts in one transaction, then audits and reloads. The registry is shared by the whole program,
 * so pointers into it last only until a page is registered or the registry is cleared.
 */
#include "backoffice/config/geral/ConfigGeral.h"

#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/security/Segredo.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDStore.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace ConfigGeral {

namespace {

// Audit rows of a settings change: module of the settings, action "change".
constexpr int kModuloConfiguracao = 1;
constexpr int kAcaoAlteracao = 2;

// The registered pages and, kept apart from them, the checks of each page under the page's object
// name. registrarPagina replaces both entries together, so a page does not keep the checks of an
// earlier registration.
struct Registro
{
    std::vector<Pagina> paginas;
    std::vector<std::pair<QString, std::vector<Verificacao>>> verificacoes; // by page
};

// The registry is created on the first call, so a page may register at any moment without
// depending on the order in which globals are built. Every caller gets the same object by
// reference.
Registro &registro()
{
    static Registro r;
    return r;
}

// The form in which keys are compared and used in the maps: " cfg_loja24h " becomes "CFG_LOJA24H".
// A lookup that skipped this step would miss keys whose stored name has padding or lower-case
// letters.
QString normalizar(const QString &chave) { return chave.trimmed().toUpper(); }

QString chaveCifra() { return U_cipher::cipherKey(U_cipher::CipherKey::StringBasica); }

// A key kept under the secrets' cipher: a field marked so, or a secret of an outside service that
// no page shows (an import or the service's own client writes it).
bool ehSegredo(const QString &chave)
{
    // A registered field decides alone, through its own mark; the fixed list is consulted only for
    // a key that no field claims. The answer can therefore change with the pages registered, which
    // is one reason to register them before loading an edition.
    if (const Campo *c = campoDaChave(chave))
        return c->segredo;
    static const QSet<QString> semCampo{QStringLiteral("CFG_IDTOKEN"), QStringLiteral("CFG_ZFDSENHAWEBSERVICE"),
                                        QStringLiteral("CFG_ZFDTOKENWEBSERVICE"), QStringLiteral("CFG_WSVEDEZADISENHA")};
    return semCampo.contains(normalizar(chave));
}

// A secret that was kept under the program's text cipher before the secrets' key (a settings key,
// or the store row's communicator password): a value stored then (without the secrets' mark) is
// that cipher's text, never the secret in clear.
bool segredoDeTextoAntigo(const QString &chave)
{
    const QString k = normalizar(chave);
    return k == QLatin1String("CFG_WSVEDEZADISENHA") || k == QLatin1String("LOJ_COM_SENHA");
}

// What a key's value looks like outside the running program: a secret in its stored form.
QString valorExterno(const QString &chave, const QString &valor)
{
    // An empty value stays empty and is not enciphered. If a filled value comes back empty, the
    // cipher failed, and Gravar relies on exactly that to stop the save.
    return ehSegredo(chave) && !valor.isEmpty() ? Segredo::cifrar(valor) : valor;
}

} // namespace

// Opens a stored secret with the reader that suits its key: the one that also knows the old text
// cipher, or the plain one. A value that cannot be opened gives a null text and a log line naming
// the key only, so loading goes on with the secret blank instead of failing.
QString lerSegredo(const QString &chave, const QString &armazenado)
{
    if (const auto claro = segredoDeTextoAntigo(chave) ? Segredo::decifrarTextoAntigo(armazenado, chaveCifra())
                                                       : Segredo::decifrar(armazenado))
        return *claro;
    MDLogs->GravarLogPDVTXT(QStringLiteral("ConfigGeral"), QStringLiteral("Configuração %1: segredo não pôde ser decifrado com a chave atual.").arg(chave));
    return QString();
}

bool configuracaoSincronizada(const Edicao &e)
{
    // The switch is deciphered here, at the point of use. A blank value is off without going
    // through the cipher, and after deciphering only "S", in either case and with padding ignored,
    // is on.
    const QString guardado = e.valor(QStringLiteral("CFG_SINCCONFIGURACAO")).trimmed();
    return !guardado.isEmpty() && Untfuncoes::Descriptografar(guardado, chaveCifra()).trimmed().toUpper() == QLatin1String("S");
}

bool homologacao()
{
    // The module is tested first, and the && keeps the fiscal settings from being touched when
    // there is none; the answer is then false.
    return ModuloExiste() && MDConfigFiscal->gb_SISTHMLG;
}

namespace {

// What the homologated version neither shows nor lets change on the pages it keeps: fields by
// their control, and the groups of a page by their caption ("page/caption").
const QSet<QString> &ocultosEmHomologacao()
{
    static const QSet<QString> s{
        // Configuração I
        QStringLiteral("ckbCFG_CLITRABCARTAO"), QStringLiteral("ckbCFG_CLITRABMATRIC"), QStringLiteral("ckbCFG_MOEDAESTRANGEIRA"),
        QStringLiteral("ckbCFG_TRABVALORREFDESCTOPORITEM"), QStringLiteral("ckbCFG_EXIBIRCUSTOREL"), QStringLiteral("ckbCFG_TRPPDV"),
        QStringLiteral("ckbCFG_TRPSIMPLCONTROLE"), QStringLiteral("ckbUMNIVEL"), QStringLiteral("ckbCFG_TRABPRODUTOPRINCIPAL"),
        QStringLiteral("ckbCTRLIMPRUNICOBALCAODELIVERY"), QStringLiteral("ckbAPENASUMFINDEBITO"),
        // Configuração II
        QStringLiteral("ckbCFG_LOJA24H"), QStringLiteral("ckbCFG_REDZVALIDARDADOSNAOCAPT"), QStringLiteral("ckbCFG_REDZPERMITIRENCERRARSEMDADO"),
        QStringLiteral("ckbCFG_REDZABRIRINCLUSAO"),
        // counter sale, with the printing moment of the pre-sale
        QStringLiteral("ckbBALIMPRCANC"), QStringLiteral("ckbBALGORJETA"), QStringLiteral("ckbBALPREVENDA"), QStringLiteral("cbxBALPREVENDAIMPTRP"),
        // delivery
        QStringLiteral("ckbDELIMPRCANC"), QStringLiteral("ckbDELIMPRCANHOTOCONF"), QStringLiteral("ckbDELGORJETA"),
        QStringLiteral("ckbCFG_DELPERMALTENTREGADOR"), QStringLiteral("ckbCFG_DELAUTGERALTENTREGADOR"), QStringLiteral("ckbCFG_DELTRABVLRTXADIC"),
        QStringLiteral("ccyCFG_DELPERCTXADICIONAL"), QStringLiteral("cbxCFG_DELMOMENTOIMPCNF"), QStringLiteral("ckbCFG_DELIMPCUPDADOSCLI"),
        // table
        QStringLiteral("ckbCFG_MESIMPRIMIRCUPNFFECHATO"), QStringLiteral("ckbMESIMPRCANCMESA"), QStringLiteral("ckbMESIMPRCANCITEM"),
        QStringLiteral("ckbMESGORJETA"), QStringLiteral("ccyVLRCOUVERT"), QStringLiteral("ccyVLRESTACIONA"),
        QStringLiteral("cbxCFG_MESVLRDESFECHATOPARCIAL"), QStringLiteral("cbxCFG_MESVLRDESCTOFECHATO"), QStringLiteral("ckbCFG_MESPERGIMPCONFERENCIA"),
        QStringLiteral("ckbCFG_MESDESCTOFECHATOPARCIAL"), QStringLiteral("ckbAUTESTCREDITO"),
        // tab card
        QStringLiteral("ckbCFG_CARPERGIMPCUPOM"), QStringLiteral("ckbCFG_CARCATRACA"), QStringLiteral("ckbCFG_CARABERANTECIPADA"),
        QStringLiteral("ckbCFG_CARCLIRELACANTECIPADA"), QStringLiteral("ckbCARIMPRCANCCARTAO"), QStringLiteral("ckbCARIMPRCANCITEM"),
        QStringLiteral("ckbCFG_CARCLIRELACCAR"), QStringLiteral("ckbCFG_CARTRANSFCLIBLOQUEADO"), QStringLiteral("ckbCARPORTARIA"),
        QStringLiteral("ckbCARFECHIMEDIATO"), QStringLiteral("ccyCARVLRCONSUMA"), QStringLiteral("ckbCARCONSUMAPERG"), QStringLiteral("ccyCARVLRMESA"),
        QStringLiteral("ckbCFG_CARFECHARZERADO"), QStringLiteral("ckbCFG_CARIDENTCLIVENDA"), QStringLiteral("ckbCFG_CARIDENTCLIOBRIG"),
        // manual invoice
        QStringLiteral("ckbCFG_MANDESCTO"), QStringLiteral("ckbCFG_MANGORJETA"),
        // cash reports
        QStringLiteral("ckbREDCXIMPRENTRADAESTOQUE"), QStringLiteral("ckbREDCXIMPRPERDAESTOQUE"), QStringLiteral("ckbREDCXIMPRFLASHESTOQUE"),
        QStringLiteral("ckbREDCXIMPPRODFINDEBITO"), QStringLiteral("ckbREDCXFISCAL"), QStringLiteral("ckbFECCXIMPRENTRADAESTOQUE"),
        QStringLiteral("ckbFECCXIMPRPERDAESTOQUE"), QStringLiteral("ckbFECCXIMPRFLASHESTOQUE"), QStringLiteral("ckbFECCXIMPPRODFINDEBITO"),
        QStringLiteral("ckbFECCXFISCAL"), QStringLiteral("ckbCXDIARIMPRENTRADAESTOQUE"), QStringLiteral("ckbCXDIARIMPRPERDAESTOQUE"),
        QStringLiteral("ckbCXDIARIMPPRODFINDEBITO"),
        // header and footer, site codes, TEF
        QStringLiteral("ckbCFG_RODAPEPRODUCAO"), QStringLiteral("ckbCFG_TIPOVENDAPDV"), QStringLiteral("ckbTEF_CAPTURACPFFIDELIDADEPINPAD")};
    return s;
}

const QSet<QString> &gruposOcultosEmHomologacao()
{
    // Each entry is the page's object name, a slash and the group's caption, the same text
    // registrarPagina builds for a field. The match is exact, so a caption changed on the page
    // must be changed here too, or the group shows again.
    static const QSet<QString> s{QStringLiteral("pgCabecalhoRodape/Cabeçalho de Cupom não fiscal"),
                                 QStringLiteral("pgCabecalhoRodape/Rodapé de Cupom não fiscal"),
                                 QStringLiteral("pgCabecalhoRodape/Cabeçalho de Contra-Vale"),
                                 QStringLiteral("pgCabecalhoRodape/Conferência Venda Mesa"),
                                 QStringLiteral("pgCabecalhoRodape/Conferência Venda Cartão"),
                                 QStringLiteral("pgFidelidadeEspecifico/DOTZ / Vantagens")};
    return s;
}

// A field the homologated version does not offer: hidden and locked while the switch is on.
void ocultarEmHomologacao(Campo &c)
{
    // The earlier predicates are copied into the new ones, so the page's own conditions still
    // apply when the switch is off; a missing predicate counts as true. The switch is read each
    // time a predicate is called and not at registration, so a page registered before the switch
    // is loaded still obeys it.
    auto visivel = c.visivel;
    c.visivel = [visivel](const Edicao &e) { return !homologacao() && (!visivel || visivel(e)); };
    auto habilitado = c.habilitado;
    c.habilitado = [habilitado](const Edicao &e) { return !homologacao() && (!habilitado || habilitado(e)); };
}

} // namespace

QString tituloPagina(const Pagina &p)
{
    return homologacao() && p.objeto == QLatin1String("pgGeral") ? QStringLiteral("Geral") : p.titulo;
}

QString legendaGrupo(const QString &pagina, const QString &grupo)
{
    // Only the caption shown changes. The group keeps its original name in the fields, and that
    // name is what registrarPagina compares, so this text must not be used to look a group up.
    if (homologacao() && pagina == QLatin1String("pgCabecalhoRodape") && grupo == QStringLiteral("Rodapé de Cupom Fiscal / S@T / NFC-e"))
        return QStringLiteral("Rodapé de cupom fiscal");
    return grupo;
}

void registrarPagina(Pagina p, std::vector<Verificacao> verificacoes)
{
    // The hiding has to be applied while the page is still a local value, because the registry
    // hands its pages out as const. A field qualifies by its control name or by the group it
    // belongs to.
    for (Campo &c : p.campos)
        if (ocultosEmHomologacao().contains(c.controle) || gruposOcultosEmHomologacao().contains(p.objeto + QLatin1Char('/') + c.grupo))
            ocultarEmHomologacao(c);
    Registro &r = registro();
    // The name is copied before the page is moved into the registry, since both removals and the
    // entry for the checks still need it.
    const QString objeto = p.objeto;
    // Registering a page a second time replaces it and puts it last, so page order follows the
    // latest registration. The removal and the push_back may move the stored pages, so pointers
    // obtained earlier from pagina, campo or campoDaChave must not be kept across this call.
    r.paginas.erase(std::remove_if(r.paginas.begin(), r.paginas.end(), [&](const Pagina &x) { return x.objeto == objeto; }),
                    r.paginas.end());
    r.paginas.push_back(std::move(p));
    r.verificacoes.erase(std::remove_if(r.verificacoes.begin(), r.verificacoes.end(),
                                        [&](const auto &x) { return x.first == objeto; }),
                         r.verificacoes.end());
    r.verificacoes.emplace_back(objeto, std::move(verificacoes));
}

const std::vector<Pagina> &paginas() { return registro().paginas; }

const Pagina *pagina(const QString &objeto)
{
    // Gives a pointer into the registry, or null when the page is not registered. arvoreVisivel
    // relies on the null to decide which nodes of the tree can be shown.
    for (const Pagina &p : registro().paginas)
        if (p.objeto == objeto)
            return &p;
    return nullptr;
}

const Campo *campo(const QString &controle, const Pagina **dono)
{
    // Control names are compared exactly, unlike keys, and the first match in page order wins. The
    // owning page is written to dono only when a field is found, so a caller's variable keeps its
    // old value after a null result.
    for (const Pagina &p : registro().paginas)
        for (const Campo &c : p.campos)
            if (c.controle == controle) {
                if (dono)
                    *dono = &p;
                return &c;
            }
    return nullptr;
}

const Campo *campoDaChave(const QString &chave)
{
    // When several fields share a key, the first one in registration order answers for it. Its
    // marks for cipher, secret and the value that means yes then hold for the key everywhere, so
    // fields that share a key should agree on them.
    const QString k = normalizar(chave);
    for (const Pagina &p : registro().paginas)
        for (const Campo &c : p.campos)
            if (normalizar(c.chave) == k)
                return &c;
    return nullptr;
}

std::vector<Verificacao> verificacoes()
{
    // Gathers the checks of the registered pages into one list sorted by their order number, so
    // checks of different pages can interleave: orders 5 and 30 of one page and 12 of another run
    // as 5, 12, 30. The stable sort keeps equal numbers in registration order. The result is a
    // copy.
    std::vector<Verificacao> v;
    for (const auto &[pg, lista] : registro().verificacoes)
        v.insert(v.end(), lista.begin(), lista.end());
    std::stable_sort(v.begin(), v.end(), [](const Verificacao &a, const Verificacao &b) { return a.ordem < b.ordem; });
    return v;
}

// Empties pages and checks by assigning a fresh registry; every pointer into the old one is
// invalid from then on.
void limpar() { registro() = Registro{}; }

const std::vector<No> &arvore()
{
    // The tree is a flat list in display order: the number is the depth, and a node's children are
    // the entries that follow it with a greater depth. Several nodes may open the same page, as
    // "Geral" and "Configuração I" do. arvoreVisivel refers to nodes by their position here, so
    // inserting or moving an entry shifts the numbers it lists.
    static const std::vector<No> nos = {
        {QStringLiteral("Geral"), 0, QStringLiteral("pgGeral")},
        {QStringLiteral("Configuração I"), 1, QStringLiteral("pgGeral")},
        {QStringLiteral("Configuração II"), 1, QStringLiteral("pgGeral2")},
        {QStringLiteral("Configuração III"), 1, QStringLiteral("pgGeral3")},
        {QStringLiteral("Configuração IV"), 1, QStringLiteral("pgGeral4")},
        {QStringLiteral("Combinação"), 0, QStringLiteral("pgCombinacao")},
        {QStringLiteral("Composição"), 0, QStringLiteral("pgComposicao")},
        {QStringLiteral("Tipos de Venda"), 0, QStringLiteral("pgTipoVendaSite")},
        {QStringLiteral("Balcão"), 1, QStringLiteral("pgVdBalcao")},
        {QStringLiteral("Delivery"), 1, QStringLiteral("pgVdDelivery1")},
        {QStringLiteral("Delivery I"), 2, QStringLiteral("pgVdDelivery1")},
        {QStringLiteral("Delivery II"), 2, QStringLiteral("pgVdDelivery2")},
        {QStringLiteral("Mesa"), 1, QStringLiteral("pgVdMesa1")},
        {QStringLiteral("Mesa I"), 2, QStringLiteral("pgVdMesa1")},
        {QStringLiteral("Mesa II"), 2, QStringLiteral("pgVdMesa2")},
        {QStringLiteral("Cartão"), 1, QStringLiteral("pgVdCartao1")},
        {QStringLiteral("Cartão I"), 2, QStringLiteral("pgVdCartao1")},
        {QStringLiteral("Cartão II"), 2, QStringLiteral("pgVdCartao2")},
        {QStringLiteral("Cartão III"), 2, QStringLiteral("pgVdCartao3")},
        {QStringLiteral("NF-e"), 1, QStringLiteral("pgVdNfe")},
        {QStringLiteral("Conta Cliente"), 1, QStringLiteral("pgContaCliente")},
        {QStringLiteral("NF Manual"), 1, QStringLiteral("pgVdManual")},
        {QStringLiteral("NFC-e/S@T"), 1, QStringLiteral("pgVdNFCe")},
        {QStringLiteral("NFC-e/S@T I"), 2, QStringLiteral("pgVdNFCe")},
        {QStringLiteral("NFC-e/S@T II"), 2, QStringLiteral("pgVdNFCe2")},
        {QStringLiteral("Touch Screen / Mobile"), 0, QStringLiteral("pgTouchMobile")},
        {QStringLiteral("Caixa"), 0, QStringLiteral("pgReducao")},
        {QStringLiteral("Redução de Caixa"), 1, QStringLiteral("pgReducao")},
        {QStringLiteral("Fechamento de Caixa / Caixa por Abertura"), 1, QStringLiteral("pgFechamento")},
        {QStringLiteral("Caixa Diário"), 1, QStringLiteral("pgCaixaDiario")},
        {QStringLiteral("Sintegra"), 0, QStringLiteral("pgSintegra")},
        {QStringLiteral("Cabeçalho & Rodapé"), 0, QStringLiteral("pgCabecalhoRodape")},
        {QStringLiteral("TEF"), 0, QStringLiteral("pgTEF")},
        {QStringLiteral("Comunicador"), 0, QStringLiteral("pgComunicador")},
        {QStringLiteral("Log"), 0, QStringLiteral("pgLog")},
        {QStringLiteral("Códigos de Venda no Site"), 0, QStringLiteral("pgTipoVendaSite")},
        {QStringLiteral("Catraca Eletrônica"), 0, QStringLiteral("pgCatraca")},
        {QStringLiteral("Consumo de Funcionário"), 0, QStringLiteral("pgConsumoFunc")},
        {QStringLiteral("Call-Center"), 0, QStringLiteral("pgCallCenter")},
        {QStringLiteral("Exportação de Dados"), 0, QStringLiteral("pgExportacaoDados")},
        {QStringLiteral("Programas de Fidelidade"), 0, QStringLiteral("pgFidelidadeEspecifico")},
        {QStringLiteral("Layout Venda"), 0, QStringLiteral("pgLayoutVenda")},
        {QStringLiteral("Auto Atendimento"), 0, QStringLiteral("pgAutoAtendimento")},
        {QStringLiteral("Programa de Doação"), 0, QStringLiteral("pgProgDoacao")},
        {QStringLiteral("Segurança"), 0, QStringLiteral("pgSeguranca")},
        {QStringLiteral("Zunt Food"), 0, QStringLiteral("pgZuntFood")},
        {QStringLiteral("PAF"), 0, QStringLiteral("pgPAF")},
        {QStringLiteral("Sangria / Suprimento"), 0, QStringLiteral("pgSangSupr")},
    };
    return nos;
}

std::vector<No> arvoreVisivel()
{
    // The homologated version drops these nodes of the full tree, by position (0 = "Geral").
    static const QSet<int> foraDaHomologacao{1, 2, 3, 4, 10, 11, 13, 14, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29,
                                             33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    // The nodes are filtered by position first, while the index still refers to the full tree; the
    // steps below work on positions in the shortened list. The switch is read once so that the
    // whole list follows a single answer.
    std::vector<No> todos;
    const bool reduzida = homologacao();
    for (std::size_t i = 0; i < arvore().size(); ++i)
        if (!reduzida || !foraDaHomologacao.contains(int(i)))
            todos.push_back(arvore()[i]);
    // A node stays when its page is registered or, for a parent, when one of its children stays;
    // a parent whose own page is missing then shows its first child's page.
    std::vector<bool> fica(todos.size(), false);
    // The walk goes backwards because a parent's answer depends on its descendants, which stand
    // after it and are then already decided. The inner loop ends at the first node that is not
    // deeper than the current one, which is where its branch ends.
    for (std::size_t i = todos.size(); i-- > 0;) {
        bool filho = false;
        for (std::size_t j = i + 1; j < todos.size() && todos[j].nivel > todos[i].nivel; ++j)
            filho = filho || fica[j];
        fica[i] = pagina(todos[i].objeto) != nullptr || filho;
    }
    std::vector<No> v;
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (!fica[i])
            continue;
        // A copy is changed, so the fixed tree keeps its own page names. With only pgVdMesa2
        // registered, "Mesa I" is dropped, "Mesa II" stays, and "Mesa", whose own page pgVdMesa1
        // is missing, opens pgVdMesa2.
        No n = todos[i];
        if (!pagina(n.objeto))
            for (std::size_t j = i + 1; j < todos.size() && todos[j].nivel > n.nivel; ++j)
                if (fica[j] && pagina(todos[j].objeto)) {
                    n.objeto = todos[j].objeto;
                    break;
                }
        v.push_back(n);
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// The edition

bool Edicao::carregar(int loja)
{
    // Reads the store's settings, communicator, rules, card-payment row and remaining tables, in
    // that order. If this first query fails the edition is unchanged; a later failure returns
    // false with the members read so far already replaced. A caller that wants to keep its edition
    // on failure loads into a copy, as Gravar does.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :LOJ"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    // The store code is set before the other loaders run, because carregarTef and
    // carregarOutrasTabelas take it from the member and not from a parameter.
    m_loja = loja;
    m_atual.clear();
    m_nomes.clear();
    m_temLinhas = !ds->IsEmpty();
    QStringList emClaro; // secrets stored before they were enciphered
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString nome = ds->FieldByName(QStringLiteral("CFG_HABILITACAO")).asString().trimmed();
        const QString chave = normalizar(nome);
        // The name is remembered as the row spells it, beside the normalised key. The save uses
        // this spelling to match the row; with another one the statement could insert a second row
        // instead of updating the first.
        m_nomes.insert(chave, nome);
        const SqlValue v = ds->FieldByName(QStringLiteral("CFG_VALOR"));
        // NULL becomes a null text and an empty column an empty one. The two are kept apart from
        // here to the save, because alterados counts a move from one to the other as a change.
        QString texto = v.isNull() ? QString() : v.asString();
        const Campo *c = campoDaChave(chave);
        // Two ciphers meet here. A field marked cifrado uses the program's text cipher and is held
        // trimmed and in upper case; a secret goes through lerSegredo and keeps its case. Blank
        // values skip both, so they are not reported as unreadable.
        if (c && c->cifrado && !texto.trimmed().isEmpty())
            texto = Untfuncoes::Descriptografar(texto.trimmed(), chaveCifra()).trimmed().toUpper();
        else if (!(c && c->cifrado) && ehSegredo(chave) && !texto.trimmed().isEmpty()) {
            if (!Segredo::cifrado(texto))
                emClaro << chave;
            texto = lerSegredo(chave, texto);
        }
        m_atual.insert(chave, texto);
    }
    // The comparison copy is taken after deciphering, so later differences are between clear
    // texts. For a secret found unenciphered the copy is then set to null: its current value "abc"
    // differs from null, alterados reports the key, and the next save writes it enciphered
    // although nobody edited it.
    m_carregado = m_atual;
    // Read once in clear, written enciphered by the next save.
    for (const QString &chave : emClaro)
        m_carregado.insert(chave, QString());

    // The communicator: the store's server and login, and that server's address.
    DataSetPtr lj;
    // The LEFT JOIN keeps the store's row when it has no server, so its user and password still
    // load and only the address and port come back empty.
    if (MDDatabase->Consultar(QStringLiteral("SELECT L.SER_CODIGO, L.LOJ_COM_USUARIO, L.LOJ_COM_SENHA, S.SER_ENDERECOCOMUPRIN, S.SER_PORTA "
                                             "FROM CADLOJA L LEFT JOIN CADSERVIDOR S ON S.SER_CODIGO = L.SER_CODIGO WHERE L.LOJ_CODIGO = :LOJ"),
                              lj, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    m_comunicador = {};
    m_senhaComunicadorAntiga = false;
    if (!lj->IsEmpty()) {
        m_comunicador.servidor = lj->FieldByName(QStringLiteral("SER_CODIGO")).asInteger();
        m_comunicador.usuario = lj->FieldByName(QStringLiteral("LOJ_COM_USUARIO")).asString().trimmed();
        const QString senha = lj->FieldByName(QStringLiteral("LOJ_COM_SENHA")).asString().trimmed();
        // The mark is taken from the stored text before it is deciphered, since the clear password
        // no longer tells how it was kept. Gravar rewrites the communicator when this flag is set,
        // even if its fields were not edited, and so moves the password to the newer cipher.
        m_senhaComunicadorAntiga = !senha.isEmpty() && !Segredo::cifrado(senha);
        m_comunicador.senha = senha.isEmpty() ? QString() : lerSegredo(QStringLiteral("LOJ_COM_SENHA"), senha);
        m_comunicador.endereco = lj->FieldByName(QStringLiteral("SER_ENDERECOCOMUPRIN")).asString().trimmed();
        const SqlValue porta = lj->FieldByName(QStringLiteral("SER_PORTA"));
        m_comunicador.porta = porta.isNull() ? QString() : QString::number(porta.asInteger());
    }
    // This copy is what later comparisons and the audit texts use as the old state, so it must be
    // taken after the last communicator field is filled.
    m_comunicadorCarregado = m_comunicador;
    DataSetPtr sv;
    // Only the existence of a server matters here, so one row is enough.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 SER_CODIGO FROM CADSERVIDOR"), sv, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk)
        return false;
    m_haServidores = !sv->IsEmpty();

    // The combination rules, with their product and level.
    DataSetPtr rg;
    // Description, unit, price and level name come along from the product tables for display.
    // gravarRegras writes back only the rule's own columns, so changing these texts in the edition
    // has no effect on the products.
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.RGC_CODIGO, R.RGC_TODAS, R.RGC_NUMCOMBINACAO, R.PRO_CODIGO, R.PNI_NIVEL, R.RGC_QTDE, "
                                             "P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_VALOR, N.PNI_DESCRICAO FROM CONFIGREGRACOMB R "
                                             "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = R.LOJ_CODIGO AND N.PRO_CODIGO = R.PRO_CODIGO "
                                             "AND N.PNI_NIVEL = R.PNI_NIVEL "
                                             "JOIN CADPRODUTO P ON P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO "
                                             "WHERE R.LOJ_CODIGO = :LOJ ORDER BY R.RGC_CODIGO"),
                              rg, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    m_regras.clear();
    // The rules have no loaded copy to compare with; this flag alone tells the save to rewrite
    // them, so it is reset with each load and set by incluirRegra and excluirRegra.
    m_regrasAlteradas = false;
    for (rg->First(); !rg->Eof(); rg->Next()) {
        RegraCombinacao r;
        r.codigo = rg->FieldByName(QStringLiteral("RGC_CODIGO")).asInteger();
        r.todas = rg->FieldByName(QStringLiteral("RGC_TODAS")).asString().trimmed();
        r.numCombinacao = rg->FieldByName(QStringLiteral("RGC_NUMCOMBINACAO")).asInteger();
        r.produto = rg->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
        r.nivel = rg->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger();
        r.qtde = rg->FieldByName(QStringLiteral("RGC_QTDE")).asCurrency();
        r.preco = rg->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        r.descricao = rg->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        r.unidade = rg->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed();
        r.nivelDescricao = rg->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        m_regras.push_back(r);
    }
    // The TEF row is read even for a store without any settings row: its own table holds it, and
    // a page left blank over an existing row would write blanks over it at the next save.
    return carregarTef() && carregarOutrasTabelas();
}

// The reduced SINTEGRA rates, the site codes per opening, the coupon programme's options and the
// next NFC-e number of the store.
bool Edicao::carregarOutrasTabelas()
{
    DataSetPtr rs;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CRS_ALIQECF, CRS_ALIQSEMREDUCAO, CRS_REDUCAO FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = :LOJ"),
                              rs, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}})
        != TMDDatabase::rsOk)
        return false;
    m_reducoes.clear();
    for (rs->First(); !rs->Eof(); rs->Next())
        m_reducoes.push_back({rs->FieldByName(QStringLiteral("CRS_ALIQECF")).asCurrency(), rs->FieldByName(QStringLiteral("CRS_ALIQSEMREDUCAO")).asCurrency(),
                              rs->FieldByName(QStringLiteral("CRS_REDUCAO")).asCurrency()});
    // The copy is compared with the edited list to learn whether the table has to be rewritten.
    // Rates are added and removed on m_reducoes only.
    m_reducoesCarregadas = m_reducoes;

    DataSetPtr ab;
    // The column names come from colunasTipoVendaAbertura, the same list that gravarAberturas uses
    // for its insert, so a code is read from and written to the column with its own index.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CTV_ABERTURA, %1 FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = :LOJ ORDER BY CTV_ABERTURA")
                                  .arg(colunasTipoVendaAbertura().join(QStringLiteral(", "))),
                              ab, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}})
        != TMDDatabase::rsOk)
        return false;
    m_aberturas.clear();
    const QStringList colunas = colunasTipoVendaAbertura();
    for (ab->First(); !ab->Eof(); ab->Next()) {
        TipoVendaAbertura a;
        a.abertura = ab->FieldByName(QStringLiteral("CTV_ABERTURA")).asInteger();
        for (int i = 0; i < colunas.size(); ++i) {
            const SqlValue v = ab->FieldByName(colunas.at(i));
            // A NULL code is held as 0, the same value as a stored 0. On saving, positions 8 and 9
            // turn 0 back into NULL while the first eight store the 0.
            a.codigos[std::size_t(i)] = v.isNull() ? 0 : int(v.asInteger());
        }
        m_aberturas.push_back(a);
    }
    m_aberturasCarregadas = m_aberturas;

    DataSetPtr pf;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 FID_CODIGO FROM CADPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = :LOJ AND FID_ATIVO = 'S'"), pf,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}})
        != TMDDatabase::rsOk)
        return false;
    // Whether an active programme exists is kept apart from its options, because a programme may
    // be active and still have no option row.
    m_temProgramaFidelidade = !pf->IsEmpty();
    DataSetPtr op;
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CPF_HABILITACAO, C.CPF_VALOR FROM CONFIGPROGRAMAFIDELIDADE C "
                                             "JOIN CADPROGRAMAFIDELIDADE P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.FID_CODIGO = C.FID_CODIGO "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND P.FID_ATIVO = 'S'"),
                              op, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}})
        != TMDDatabase::rsOk)
        return false;
    // An option set by any active programme counts, as the sale reads it.
    for (op->First(); !op->Eof(); op->Next()) {
        // The prefix keeps programme options apart from the settings rows in the same map. An "S"
        // overwrites what is there and an "N" only fills a gap, so the order of rows does not
        // matter: "N" then "S" gives "S", and "S" then "N" gives "S" too.
        const QString chave = kPrefixoFidelidade + op->FieldByName(QStringLiteral("CPF_HABILITACAO")).asString().trimmed().toUpper();
        const bool s = flagS(op->FieldByName(QStringLiteral("CPF_VALOR")));
        if (s || !m_atual.contains(normalizar(chave)))
            carregarValor(chave, s ? QStringLiteral("S") : QStringLiteral("N"));
    }

    // This comes after the settings are loaded because the series is taken from one of them. A
    // missing counter row gives an empty text and loading goes on; only a failed query makes the
    // load fail.
    if (MDIdentity->gb_NFCSAT) {
        const auto numero = ProximoNumeroNFCe(m_loja, serieNFCe(*this));
        if (!numero)
            return false;
        carregarValor(kChaveProximoNFCe, *numero);
    }
    return true;
}

void Edicao::carregarValor(const QString &chave, const QString &valor)
{
    // Puts the value in both the current and the loaded map, so it does not count as a change.
    // Unlike definir, it does not run the rules of the pages.
    const QString k = normalizar(chave);
    m_nomes.insert(k, chave.trimmed());
    m_atual.insert(k, valor);
    m_carregado.insert(k, valor);
}

void Edicao::incluirReducao(const ReducaoSintegra &r) { m_reducoes.push_back(r); }

void Edicao::excluirReducao(std::size_t indice)
{
    // An index past the end is ignored, so a call with a stale or empty selection changes nothing.
    // An exact comparison with the loaded list is left to the save.
    if (indice < m_reducoes.size())
        m_reducoes.erase(m_reducoes.begin() + std::ptrdiff_t(indice));
}

QStringList colunasTipoVendaAbertura()
{
    // The order is part of the contract: position i here is position i of the codes array, from
    // the counter at 0 to the app's take-out at 9. gravarAberturas also treats positions 8 and 9
    // differently, so a new column cannot simply go in the middle.
    return {QStringLiteral("CTV_TVSBALCAO"),      QStringLiteral("CTV_TVSDELIVERY"),    QStringLiteral("CTV_TVSMESA"),
            QStringLiteral("CTV_TVSCARTAO"),      QStringLiteral("CTV_TVSMANBALCAO"),   QStringLiteral("CTV_TVSMANDELIVERY"),
            QStringLiteral("CTV_TVSMANMESA"),     QStringLiteral("CTV_TVSMANCARTAO"),   QStringLiteral("CTV_TVSAPPDELIVERY"),
            QStringLiteral("CTV_TVSAPPTAKEOUT")};
}

void aoCarregar(Edicao &e)
{
    // Runs the load hooks of the pages in registration order. Edicao::carregar does not call them,
    // so the caller has to run this after a load. What a hook sets through definir counts as a
    // change against the loaded values.
    for (const Pagina &p : registro().paginas)
        if (p.aoCarregar)
            p.aoCarregar(e);
}

QString serieNFCe(const Edicao &e)
{
    // A number other than zero is returned as typed, apart from the outer blanks: "1" gives "1"
    // and "001" stays "001". A blank, a zero or a text that is not a number gives "0", so the
    // counter queries get a usable series in every case.
    const QString t = e.valor(QStringLiteral("CFG_NFCESERIEPADRAO")).trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0 ? t : QStringLiteral("0");
}

std::optional<QString> ProximoNumeroNFCe(int loja, const QString &serie)
{
    // There are three outcomes: no value for a failed query, an empty text when the series has no
    // counter yet, and the number otherwise. Callers must test the optional before the text, or a
    // read error would look like a series that was not started.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = :LOJ AND NFE_SERIE = :SERIE AND NFE_MODELO = 65"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"SERIE", serie}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    if (ds->IsEmpty() || ds->FieldByName(QStringLiteral("NFE_NUMERO")).isNull())
        return QString(QLatin1String(""));
    return QString::number(ds->FieldByName(QStringLiteral("NFE_NUMERO")).asInteger());
}

namespace {

// The columns of the store's card-payment row the TEF page edits, and how each is stored.
enum class ColunaTef { Marca, Numero, Texto };
// One table drives both carregarTef and gravarTef, so a column added here is loaded and saved
// together. The kind sets the conversion: a mark becomes "S" or "N", a number may be blank, and a
// text is trimmed.
const std::pair<const char *, ColunaTef> kColunasTef[] = {
    {"TEF_TIPOINTEGRACAO", ColunaTef::Numero},
    {"TEF_NUMVIAS", ColunaTef::Numero},
    {"TEF_QTDELINHAESPACAMENTO", ColunaTef::Numero},
    {"TEF_CNC", ColunaTef::Marca},
    {"TEF_REQ", ColunaTef::Texto},
    {"TEF_RESP", ColunaTef::Texto},
    {"TEF_TBREQ", ColunaTef::Texto},
    {"TEF_TBRESP", ColunaTef::Texto},
    {"TEF_HCREQ", ColunaTef::Texto},
    {"TEF_HCRESP", ColunaTef::Texto},
    {"TEF_DEDICADO", ColunaTef::Marca},
    {"TEF_CONFIRMTOTVENDAPINPAD", ColunaTef::Marca},
    {"TEF_CAPTURACPFPINPAD", ColunaTef::Marca},
    {"TEF_CAPTURACPFFIDELIDADEPINPAD", ColunaTef::Marca},
    {"TEF_IMPAPENASVIACLIENTE", ColunaTef::Marca},
    {"TEF_CODIGOLOJA", ColunaTef::Texto},
    {"TEF_ENDERECOSERVIDOR", ColunaTef::Texto},
    {"TEF_DTEFCUPOM", ColunaTef::Texto},
    {"TEF_TRABCREDITO", ColunaTef::Marca},
    {"TEF_TRABDEBITO", ColunaTef::Marca},
    {"TEF_TRABVOUCHER", ColunaTef::Marca},
    {"TEF_TRABCARTAODIGITADO", ColunaTef::Marca},
    {"TEF_TRABCREDITOPARC", ColunaTef::Marca},
    {"TEF_TRABDEBITOPREDATADO", ColunaTef::Marca},
};

} // namespace

void Edicao::aplicarRegras(const QString &chave)
{
    // Runs the change rule only of pages that have a field with this key, and passes the key
    // normalised, so rules should compare it in upper case. A rule may set further keys on the
    // same edition, which brings control back here through definir.
    const QString k = normalizar(chave);
    for (const Pagina &p : registro().paginas)
        if (p.aoMudar && std::any_of(p.campos.begin(), p.campos.end(), [&](const Campo &c) { return normalizar(c.chave) == k; }))
            p.aoMudar(*this, k);
}

// The store's TEFCONFIG row into the TEF page's keys; without a row the page keeps its blank
// controls. The next identification number is shown only and never written back.
bool Edicao::carregarTef()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT * FROM TEFCONFIG WHERE LOJ_CODIGO = :LOJ"), ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}})
        != TMDDatabase::rsOk)
        return false;
    // A store without a row is not an error. The keys stay absent, so valor gives null for them,
    // and gravarTef creates the row at the first save that changes one.
    if (ds->IsEmpty())
        return true;
    auto por = [&](const QString &chave, const QString &valor) {
        const QString k = normalizar(chave);
        m_nomes.insert(k, chave);
        m_atual.insert(k, valor);
        m_carregado.insert(k, valor);
    };
    const SqlValue id = ds->FieldByName(QStringLiteral("TEF_ID"));
    por(chaveDaColunaTef("TEF_ID"), id.isNull() ? QString() : QString::number(id.asInteger()));
    // Every column is in place before the two rules below run, so a rule that reads another
    // card-payment key finds the loaded value. What a rule then changes goes only into the current
    // values and shows up as a change.
    for (const auto &[coluna, tipo] : kColunasTef) {
        const SqlValue v = ds->FieldByName(QString::fromLatin1(coluna));
        const QString t = v.isNull() ? QString() : v.asString().trimmed();
        QString valor = t;
        if (tipo == ColunaTef::Marca)
            // An empty cancellation column means the cancellation is used.
            valor = (t.toUpper() == QLatin1String("S") || (t.isEmpty() && qstrcmp(coluna, "TEF_CNC") == 0)) ? QStringLiteral("S") : QStringLiteral("N");
        else if (tipo == ColunaTef::Numero)
            valor = v.isNull() ? QString() : QString::number(v.asInteger());
        por(chaveDaColunaTef(coluna), valor);
    }
    // The loaded row goes through the page's rules, as a change of its keys would.
    for (const char *c : {"TEF_IMPAPENASVIACLIENTE", "TEF_TIPOINTEGRACAO"})
        aplicarRegras(chaveDaColunaTef(c));
    return true;
}

int Edicao::incluirRegra(RegraCombinacao r)
{
    // The new code is one above the highest in the list, so gaps are not filled: with codes 1, 2
    // and 5 the next is 6, and an empty list starts at 1. A rule for every combination has its
    // size forced to 0, whatever was passed. The code is returned so that the caller can point at
    // the new rule.
    int maior = 0;
    for (const RegraCombinacao &x : m_regras)
        maior = std::max(maior, x.codigo);
    r.codigo = maior + 1;
    if (r.todas == QLatin1String("S"))
        r.numCombinacao = 0;
    m_regras.push_back(r);
    m_regrasAlteradas = true;
    return r.codigo;
}

void Edicao::excluirRegra(int codigo)
{
    // The sizes are compared so that an unknown code does not mark the rules as changed. A mark
    // set by an earlier change is kept.
    const auto n = m_regras.size();
    m_regras.erase(std::remove_if(m_regras.begin(), m_regras.end(), [&](const RegraCombinacao &r) { return r.codigo == codigo; }), m_regras.end());
    m_regrasAlteradas = m_regrasAlteradas || m_regras.size() != n;
}

// A key that was not loaded gives a null text, just as a NULL row does; callers that need to tell
// them apart have to look at chaves.
QString Edicao::valor(const QString &chave) const { return m_atual.value(normalizar(chave)); }

QString Edicao::valorCarregado(const QString &chave) const { return m_carregado.value(normalizar(chave)); }

bool Servidores(std::vector<Servidor> &lista, bool com999)
{
    // The list is emptied before the query, so after a failure the caller holds no servers from an
    // earlier call.
    lista.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT S.SER_CODIGO, S.SER_DESCRICAO, S.SER_ENDERECOCOMUPRIN, S.SER_PORTA, "
                                             "(SELECT L.SER_CODIGO FROM CADLOJA L WHERE L.LOJ_CODIGO = 1) AS SER_LOJA1 "
                                             "FROM CADSERVIDOR S ORDER BY S.SER_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Servidor sv;
        sv.codigo = ds->FieldByName(QStringLiteral("SER_CODIGO")).asInteger();
        // The program's own server is left out unless the caller asks for it or store 1 is linked
        // to it. The store's link is read by the subselect and so repeats on each row, which
        // spares a second query.
        if (sv.codigo == kServidorProprio && !com999 && ds->FieldByName(QStringLiteral("SER_LOJA1")).asInteger() != kServidorProprio)
            continue;
        sv.descricao = ds->FieldByName(QStringLiteral("SER_DESCRICAO")).asString().trimmed();
        sv.endereco = ds->FieldByName(QStringLiteral("SER_ENDERECOCOMUPRIN")).asString().trimmed();
        const SqlValue porta = ds->FieldByName(QStringLiteral("SER_PORTA"));
        sv.porta = porta.isNull() ? QString() : QString::number(porta.asInteger());
        lista.push_back(sv);
    }
    return true;
}

void Edicao::liberar(const QString &chave) { m_liberados.insert(normalizar(chave)); }

void Edicao::trancar(const QString &chave) { m_liberados.remove(normalizar(chave)); }

// The unlocking is kept apart from the values. proximoNFCeAlterado requires it, so a new invoice
// number that was set without being unlocked is not written.
bool Edicao::liberado(const QString &chave) const { return m_liberados.contains(normalizar(chave)); }

QStringList Edicao::chaves() const
{
    // Returns the names as stored, sorted, for every key held, including those of the card-payment
    // row and the loyalty programme. Callers that deal only with the settings table have to filter
    // them, as Exportar and Importar do.
    QStringList v;
    for (auto it = m_atual.constBegin(); it != m_atual.constEnd(); ++it)
        v << m_nomes.value(it.key(), it.key());
    v.sort();
    return v;
}

bool Edicao::marcado(const QString &chave) const
{
    // A field may use its own value for yes, so the text is compared with that value; only a key
    // without a field is compared with "S". Case and outer blanks are ignored, and an absent key
    // is not marked.
    const Campo *c = campoDaChave(chave);
    const QString v = valor(chave).trimmed();
    if (c)
        return v.compare(c->sim, Qt::CaseInsensitive) == 0;
    return v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

void Edicao::definir(const QString &chave, const QString &valor)
{
    // An equal value returns at once and runs no rules, which also ends a chain of rules as soon
    // as it settles. Null and empty are different here: setting an empty text over a null one is a
    // change.
    const QString k = normalizar(chave);
    const auto it = m_atual.constFind(k);
    const bool igual = it != m_atual.constEnd() && it->isNull() == valor.isNull() && *it == valor;
    if (igual)
        return;
    // A key that had no row takes the spelling of its field, so the row inserted later carries the
    // page's name and not whatever the caller typed.
    if (!m_nomes.contains(k)) {
        const Campo *c = campoDaChave(k);
        m_nomes.insert(k, c ? c->chave : chave.trimmed());
    }
    // The value is stored before the rules run, because they read the edition and must see the new
    // value.
    m_atual.insert(k, valor);
    // The rules of a page may set other keys, whose rules run in turn; a cycle stops here.
    if (m_profundidade > 8)
        return;
    // The counter measures how deep the calls are nested, not how many there were, so it goes up
    // and down around the rules. With a start at 0, nine nested levels run their rules; a tenth
    // call still stores its value and then returns.
    ++m_profundidade;
    aplicarRegras(k);
    --m_profundidade;
}

std::vector<Edicao::Alteracao> Edicao::alterados() const
{
    // Compares the current values with the loaded ones. A key that was not loaded counts as null
    // before, so a new key set to null is not a change, while one set to an empty text is.
    std::vector<Alteracao> v;
    for (auto it = m_atual.constBegin(); it != m_atual.constEnd(); ++it) {
        const auto antes = m_carregado.constFind(it.key());
        const QString a = antes == m_carregado.constEnd() ? QString() : *antes;
        if (a.isNull() != it->isNull() || a != *it)
            v.push_back({m_nomes.value(it.key(), it.key()), a, *it});
    }
    // The second pass finds loaded keys that are gone from the current map and reports them with a
    // null new value. The sort then orders the list by key, so the writes and the audit rows come
    // out in a predictable order.
    for (auto it = m_carregado.constBegin(); it != m_carregado.constEnd(); ++it)
        if (!m_atual.contains(it.key()) && !it->isNull())
            v.push_back({m_nomes.value(it.key(), it.key()), *it, QString()});
    std::sort(v.begin(), v.end(), [](const Alteracao &a, const Alteracao &b) { return a.chave < b.chave; });
    return v;
}

// ---------------------------------------------------------------------------------------------
// Values

std::optional<QTime> horaDoDia(const QString &texto)
{
    // Only the end of the text is read, so a date in front of the time does no harm: a text ending
    // in "18:30:00" gives that time. When the last eight characters are not a full time, the last
    // five are tried, and "18:30" is accepted with zero seconds.
    const QString s = texto.trimmed();
    QTime h = QTime::fromString(s.right(8), QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(s.right(5), QStringLiteral("HH:mm"));
    if (!h.isValid())
        return std::nullopt;
    return h;
}

QString inteiroNoIntervalo(const Campo &c, const QString &digitado)
{
    // With a range of 1 to 99, "150" becomes "99", "0" becomes "1" and "007" becomes "7". A text
    // that is not a whole number, a blank included, is returned untouched for the checks to judge.
    // The field's minimum must not be above its maximum, because std::clamp is undefined
    // otherwise.
    bool ok = false;
    const qlonglong n = digitado.trimmed().toLongLong(&ok);
    if (!ok)
        return digitado;
    return QString::number(std::clamp(n, qlonglong(c.minimo), qlonglong(c.maximo)));
}

int digitosInteiro(const Campo &c)
{
    // Without a digit count of its own, a field takes the length of its maximum: 999 allows three
    // digits.
    return c.digitos > 0 ? c.digitos : int(QString::number(c.maximo).size());
}

QString valorDinheiro(const QString &digitado)
{
    // Turns a typed amount into the form with a decimal point. Points are dropped as thousand
    // separators only when there is a comma: "1.234,56" becomes "1234.56", while "1.234" keeps its
    // point and means a little over one. A text that still is not a number comes back as typed,
    // apart from outer blanks, so that nothing is lost before it is checked.
    QString t = digitado.trimmed();
    if (t.isEmpty())
        return t;
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    t.toDouble(&ok);
    return ok ? t : digitado.trimmed();
}

QString exibirDinheiro(const QString &armazenado)
{
    // Shows two decimals with a comma and no thousand separator: "1234.5" becomes "1234,50". A
    // stored text that is not a number, a blank included, is shown as it is and not as zero.
    const QString t = valorDinheiro(armazenado);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return armazenado;
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

double numero(const QString &texto)
{
    // Blank and unreadable texts both give 0, so a caller that must tell a missing amount from a
    // zero has to look at the text itself.
    bool ok = false;
    const double v = valorDinheiro(texto).toDouble(&ok);
    return ok ? v : 0.0;
}

std::optional<QString> nomeDoCodigo(const Consulta &c, int loja, const QString &codigo, bool soCodigo)
{
    // The code is turned into a number before any query, so text that is not a number ends here.
    // No value is also the answer for a lookup without a table, a failed query and a code that was
    // not found; a caller cannot tell these cases apart.
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok || c.tabela.isEmpty())
        return std::nullopt;
    DataSetPtr ds;
    // Table, columns and conditions come from the page's own description, never from what was typed.
    QString sql = QStringLiteral("SELECT %1 AS NOME FROM %2 WHERE %3 = :COD").arg(c.colunaNome, c.tabela, c.colunaCodigo);
    SqlParams valores{{QStringLiteral("COD"), n}};
    // The placeholder and its value are added together, so the statement has no parameter without
    // a value when the table is not kept by store.
    if (c.lojaNoNome) {
        sql += QStringLiteral(" AND LOJ_CODIGO = :LOJ");
        valores.emplace_back(QStringLiteral("LOJ"), loja);
    }
    // With soCodigo the name is found even for an entry the page's conditions would leave out. The
    // extra values belong to those conditions, so they are added only with them; each condition is
    // wrapped in parentheses so that an OR inside it does not loosen the rest.
    if (!soCodigo) {
        for (const QString &cond : {c.condicao, c.condicaoNome})
            if (!cond.isEmpty())
                sql += QStringLiteral(" AND (") + cond + QLatin1Char(')');
        valores.insert(valores.end(), c.valores.begin(), c.valores.end());
    }
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, valores) != TMDDatabase::rsOk || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("NOME")).asString().trimmed();
}

QString condicaoPesquisa(const Consulta &c, int loja, SqlParams &valores)
{
    // Builds the condition of the search list without the word WHERE, and refills the parameters
    // to match, for example "LOJ_CODIGO = :LOJ AND (ATIVO = 'S')". The text may be empty when the
    // lookup sets no condition. The list has a condition of its own here, where nomeDoCodigo uses
    // the one for names.
    QStringList partes;
    valores.clear();
    if (c.lojaNaPesquisa) {
        partes << QStringLiteral("LOJ_CODIGO = :LOJ");
        valores.emplace_back(QStringLiteral("LOJ"), loja);
    }
    for (const QString &cond : {c.condicao, c.condicaoLista})
        if (!cond.isEmpty())
            partes << QLatin1Char('(') + cond + QLatin1Char(')');
    valores.insert(valores.end(), c.valores.begin(), c.valores.end());
    return partes.join(QStringLiteral(" AND "));
}

AcaoEnter acaoEnter(const QString &controle)
{
    using T = AcaoEnter::Tipo;
    // Lists only the controls whose Enter key does something special: go to a page, go back or
    // save. Any other control gets a default-built action from the lookup, so the default of that
    // type is what most of the screen uses.
    static const QHash<QString, AcaoEnter> excecoes = {
        // "Não aceitar informação nula" of the counter, delivery and tab-card pages.
        {QStringLiteral("cbxBALINFNAONULO"), {T::Pagina, QStringLiteral("pgVdDelivery1")}},
        {QStringLiteral("cbxDELINFNAONULO"), {T::Pagina, QStringLiteral("pgVdDelivery1")}},
        {QStringLiteral("ckbCARINFNAONULO"), {T::Pagina, QStringLiteral("pgVdDelivery1")}},
        {QStringLiteral("ckbMESDESCTO"), {T::Pagina, QStringLiteral("pgVdCartao1")}},
        {QStringLiteral("cedCARPROCODCONSUMACAO"), {T::Pagina, QStringLiteral("pgReducao")}},
        // The last combo of a cash report page goes on to the next report page.
        {QStringLiteral("cbxCFG_REDCXCANCMAN"), {T::Pagina, QStringLiteral("pgFechamento")}},
        {QStringLiteral("cbxCFG_FECCXCANCMAN"), {T::Pagina, QStringLiteral("pgCabecalhoRodape")}},
        {QStringLiteral("edtCFG_USUARIOPERIODOTROCASENHA"), {T::Anterior, {}}},
        // The kiosk's colours save at once, except the keyboard's and the quantity's background.
        {QStringLiteral("ccbCORFONTEDESCRICAO"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORGRID"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORFONTEGRID"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORFUNDOPNL"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORFONTETOTAL"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORVALORBOX"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORBTNAV"), {T::Salvar, {}}},
        {QStringLiteral("ccbCFG_AUTOATCORBORDERBTNAV"), {T::Salvar, {}}},
    };
    return excecoes.value(controle);
}

void CoresPadraoAutoAtendimento(Edicao &e)
{
    // Colours are filled in only where the key is blank, so a colour already chosen is kept. They
    // go in through definir, so they count as changes, run the page's rules and reach the database
    // with the next save.
    static const std::pair<const char *, const char *> padroes[] = {
        {"CFG_AUTOATCORFUNDOBTN", "$00FF9933"}, {"CFG_AUTOATCORFUNDOQTDE", "$00FF9933"}, {"CFG_AUTOATCORTEXTOBTN", "clWhite"},
        {"CFG_AUTOATCORFUNDOPNL", "clWhite"},   {"CFG_AUTOATCORFONTETOTAL", "clBlack"},  {"CFG_AUTOATCORVALORBOX", "clWhite"},
        {"CFG_AUTOATCORBTNAV", "clWhite"},      {"CFG_AUTOATCORBORDERBTNAV", "clWhite"},
    };
    for (const auto &[chave, cor] : padroes)
        if (e.valor(QString::fromLatin1(chave)).trimmed().isEmpty())
            e.definir(QString::fromLatin1(chave), QString::fromLatin1(cor));
}

std::optional<QString> ImagemDeFundo(const QString &arquivo, const QString &pastaImagens)
{
    // Copies the chosen picture into the images folder and returns its bare file name. No value
    // means nothing was copied: a blank choice, a refused overwrite or a failure, and only the
    // failure shows a message.
    const QFileInfo origem(arquivo.trimmed());
    if (arquivo.trimmed().isEmpty())
        return std::nullopt;
    const QString nome = origem.fileName();
    const QDir pasta(pastaImagens);
    // A picture already in the folder is not copied, since it would only be written over itself.
    // Canonical paths are compared so that links and relative parts leading to the same folder
    // count as equal.
    if (QFileInfo(origem.absolutePath()).canonicalFilePath() == QFileInfo(pasta.absolutePath()).canonicalFilePath())
        return nome;
    const QString destino = pasta.filePath(nome);
    if (QFileInfo::exists(destino)
        && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma imagem com o nome: ") + nome
                                  + QStringLiteral(", deseja sobrescrever o arquivo de imagem?")))
        return std::nullopt;
    QFile f(origem.filePath());
    // A background picture is a few megabytes at most; a larger file is not one.
    constexpr qint64 kMaximo = 32 * 1024 * 1024;
    // An empty erro means that the steps so far worked; each failure fills it, and a single
    // message at the end reports it. The copy is attempted only while it is empty, so a file that
    // could not be opened or is too large does not replace the existing picture.
    QString erro;
    QByteArray bytes;
    if (!f.open(QIODevice::ReadOnly))
        erro = f.errorString();
    // At most one byte past the cap is read: a device or pipe reports no size.
    else if (bytes = f.read(kMaximo + 1); bytes.size() > kMaximo)
        erro = QStringLiteral("arquivo maior que 32 MB");
    // The kiosks read the folder: the picture appears whole or not at all.
    if (erro.isEmpty() && gravarArquivoAtomico(destino, bytes, erro))
        return nome;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível copiar a imagem para a pasta de imagens: ") + erro);
    return std::nullopt;
}

QString ArquivoLogoDanfe()
{
    return Pastas::gravacao(*MDIdentity, kArquivoLogoDanfe);
}

bool CarregarLogoDanfe(const QString &arquivo, const QString &pasta)
{
    // A blank name is a cancelled choice and returns false without a message; every other failure
    // ends in the message at the bottom.
    if (arquivo.trimmed().isEmpty())
        return false;
    // A logo is a small picture; a file of more than 32 MB is not one.
    constexpr qint64 kMaximo = 32 * 1024 * 1024;
    QString erro;
    QFile f(arquivo.trimmed());
    QByteArray bytes;
    QImage imagem;
    if (!f.open(QIODevice::ReadOnly))
        erro = f.errorString();
    else if (bytes = f.read(kMaximo + 1); bytes.size() > kMaximo)
        erro = QStringLiteral("arquivo maior que 32 MB");
    else {
        // The picture is decoded from the bytes already read and not from the file, so the size
        // limit holds for the decoder too. The last three letters of the name pick the format:
        // "logo.BMP" is read as bmp, anything else as jpeg.
        QBuffer entrada(&bytes);
        const bool bmp = arquivo.trimmed().right(3).toUpper() == QLatin1String("BMP");
        QImageReader leitor(&entrada, bmp ? QByteArrayLiteral("bmp") : QByteArrayLiteral("jpeg"));
        if (!leitor.read(&imagem))
            erro = leitor.errorString();
    }
    QByteArray bmp;
    if (erro.isEmpty()) {
        // The logo is saved as an 85 by 85 BMP whatever it was before, so a wide picture is
        // squeezed and not cropped. The result is built in memory first, so a failed conversion
        // leaves the logo in use as it was.
        QBuffer saida(&bmp);
        saida.open(QIODevice::WriteOnly);
        if (!imagem.scaled(85, 85, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&saida, "BMP"))
            erro = QStringLiteral("não foi possível converter a imagem");
    }
    // The invoice printing reads the logo: it appears whole or not at all.
    if (erro.isEmpty() && gravarArquivoAtomico(QDir(pasta).filePath(kArquivoLogoDanfe), bmp, erro))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível carregar o logo para DANFE: ") + erro);
    return false;
}

bool ExcluirLogoDanfe(const QString &pasta)
{
    // The file is looked for before the question, so the user is not asked to confirm the removal
    // of a logo that is not there. False covers a missing file, a refusal and a failed removal;
    // the refusal alone shows no message.
    const QString logo = QDir(pasta).filePath(kArquivoLogoDanfe);
    if (!QFileInfo::exists(logo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nenhum logo carregado para DANFE."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão do logo para DANFE?"), false, 2))
        return false;
    if (!QFile::remove(logo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível excluir o logo para DANFE."));
        return false;
    }
    return true;
}

// The controls of the screen that have a help line; any other empties it.
const QSet<QString> &controlesComAjuda()
{
    // This list is a gate: ajuda returns an empty text for a control that is not here, even if its
    // field has a help text. A new control with help needs both its text and an entry in this set.
    static const QSet<QString> s{
        QStringLiteral("cbxLoja"), QStringLiteral("cbxFINAPADRAO"), QStringLiteral("ccyCONFQTDE"),
        QStringLiteral("cbxQTDECASASDEC"), QStringLiteral("edtCIDADEPADRAO"), QStringLiteral("cbxUFPADRAO"),
        QStringLiteral("cbxESTVENDADEPTOPADRAO"), QStringLiteral("ckbAPENASUMFINDEBITO"), QStringLiteral("ckbUMNIVEL"),
        QStringLiteral("ckbCFG_TRABPRODUTOPRINCIPAL"), QStringLiteral("ckbBALANCA"), QStringLiteral("ckbAUTBLOQCLI"),
        QStringLiteral("ckbAUTCANCSUPRIM"), QStringLiteral("ckbAUTABRIRGAVETA"), QStringLiteral("ckbAUTCANCSANGRIA"),
        QStringLiteral("ckbDESEMPVLRZERADO"), QStringLiteral("ccyVALIDDESCTO"), QStringLiteral("ckbCFG_CLITRABCARTAO"),
        QStringLiteral("ckbCFG_CLITRABMATRIC"), QStringLiteral("ckbCTRLIMPRUNICOBALCAODELIVERY"),
        QStringLiteral("ckbCFG_EXIBIRCUSTOREL"), QStringLiteral("ckbCFG_TRPPDV"), QStringLiteral("ckbCFG_TRPSIMPLCONTROLE"),
        QStringLiteral("ccyCFG_TROCOMAX"), QStringLiteral("cbxCFG_TROCOMAXACAO"), QStringLiteral("ckbCFG_AGRUPARPRODUTODEPTO"),
        QStringLiteral("cedCNVCodigo"), QStringLiteral("ckbCFG_MOEDAESTRANGEIRA"), QStringLiteral("cbxCFG_IDENTCANC"),
        QStringLiteral("cbxCFG_PADRAOPESQPRODUTO"), QStringLiteral("ckbCFG_TRABREGRADESCONTO"),
        QStringLiteral("cbxCFG_REGRADESCCAMPOIMP"), QStringLiteral("ckbCFG_TRABVALORREFDESCTOPORITEM"),
        QStringLiteral("ckbCFG_EXIBIRTCTMVENDAS"), QStringLiteral("cbxCFG_EXIBIRTCTMTIPO"),
        QStringLiteral("ckbCFG_EXIBIRFATVENDAS"), QStringLiteral("cbxCFG_EXIBIRTIPOTC"),
        QStringLiteral("ckbCFG_EXIBIRFATCONSDESCONTO"), QStringLiteral("ckbCFG_VALORICMSCF"), QStringLiteral("ckbCFG_LOJA24H"),
        QStringLiteral("ckbCFG_ETIQUETACODBARRAS"), QStringLiteral("cbxCFG_MODELOETIQUETA"),
        QStringLiteral("edtCFG_POSINICIALCODIGO"), QStringLiteral("edtCFG_QTDEDIGITOSCODIGO"),
        QStringLiteral("edtCFG_POSINICIALQTDETOTAL"), QStringLiteral("edtCFG_QTDEDIGITOSQTDETOTAL"),
        QStringLiteral("edtCFG_QTDECASASDECQTDETOTAL"), QStringLiteral("ckbCFG_REDZVALIDARDADOSNAOCAPT"),
        QStringLiteral("ckbCFG_REDZPERMITIRENCERRARSEMDADO"), QStringLiteral("ckbCFG_REDZABRIRINCLUSAO"),
        QStringLiteral("edtCFG_FOLENDSERVIDOR"), QStringLiteral("curCFG_FOLINTERVALOENVIO"),
        QStringLiteral("ccyCFG_LIMITESUBTOTAL"), QStringLiteral("cedCFG_MOEDAPADRAO"), QStringLiteral("cbxCFG_PRGCIDADANIA"),
        QStringLiteral("edtCFG_PRGCIDPREFIXO"), QStringLiteral("edtCFG_PRGCIDMSG"), QStringLiteral("edtCFG_PRGCIDMSG2"),
        QStringLiteral("edtCFG_PRGCIDMSG3"), QStringLiteral("edtCFG_SITECONSCNPJ"), QStringLiteral("edtCFG_EMAILSMTP"),
        QStringLiteral("edtCFG_EMAILSMTPPORTA"), QStringLiteral("edtCFG_EMAILUSUARIO"), QStringLiteral("edtCFG_EMAILSENHA"),
        QStringLiteral("ckbCFG_EMAILAUTENTICA"), QStringLiteral("ckbCFG_EMAILSSL"), QStringLiteral("edtCFG_PAGERPORTA"),
        QStringLiteral("cedPPR_CODIGO"), QStringLiteral("ckbBKPAUTOMATICO"), QStringLiteral("speCOMBPRODQTDMAX"),
        QStringLiteral("cbxCOMBPRODVLR"), QStringLiteral("cbxCOMBPRODQTDE"), QStringLiteral("ckbCOMBPRIORIDADE"),
        QStringLiteral("ccyCOMBPRIORQTDE"), QStringLiteral("cbxCFG_COMBIMPQTDEDPI"), QStringLiteral("ckbCFG_COMBIMPLINHADPI"),
        QStringLiteral("cbxCFG_COMBVDBALCAO"), QStringLiteral("cbxCFG_COMBVDDELIVERY"), QStringLiteral("cbxCFG_COMBVDMESA"),
        QStringLiteral("cbxCFG_COMBVDCARTAO"), QStringLiteral("ckbCFG_COMPORPRODUTO"), QStringLiteral("ckbCFG_TIPOVENDAPDV"),
        QStringLiteral("ckbCFG_TIPOVENDAABERTURA"), QStringLiteral("ckbBALCTRLALEATORIO"), QStringLiteral("ckbBALAUTCANCCUP"),
        QStringLiteral("ckbBALIMPRCANC"), QStringLiteral("ckbBALAUTCANCITEM"), QStringLiteral("ckbBALDESCTO"),
        QStringLiteral("ckbBALPEGARINF"), QStringLiteral("edtBALINFLEGENDA"), QStringLiteral("cbxBALINFTIPO"),
        QStringLiteral("cbxBALINFNAONULO"), QStringLiteral("ckbBALPREVENDA"), QStringLiteral("cbxBALPREVENDAIMPTRP"),
        QStringLiteral("ckbBALGORJETA"), QStringLiteral("ckbCFG_BALIDENTCLIAUTO"), QStringLiteral("chkCFG_BALVIAGEM"),
        QStringLiteral("ckbCFG_BALNAOPERMITIREXCITEM"), QStringLiteral("chkCFG_BALCANCPOSVENDA"),
        QStringLiteral("ckbCFG_BALTRPPORLANCTO"), QStringLiteral("ckbCFG_BALIDENTIFICARPAGER"),
        QStringLiteral("ckbCFG_BALPAGERIDENTOBRIG"), QStringLiteral("ckbCFG_DELNAOPERMITIREXCITEM"),
        QStringLiteral("ckbDELAUTALTERARTXENTR"), QStringLiteral("ckbDELAUTCANCPED"), QStringLiteral("ckbDELIMPRCANC"),
        QStringLiteral("ckbDELAUTCANCITEM"), QStringLiteral("ckbCFG_DELCANCEXPEDICAO"),
        QStringLiteral("ckbCFG_DELAUTCANCEXPEDICAO"), QStringLiteral("ckbDELDESCTO"), QStringLiteral("ckbDELIMPRCANHOTOCONF"),
        QStringLiteral("ckbDELFECHDIRETO"), QStringLiteral("ckbCFG_DELTRABAREAATUACAO"), QStringLiteral("ckbCFG_DELTAXAFIXA"),
        QStringLiteral("ckbCFG_DELTRABVLRTXADIC"), QStringLiteral("ccyCFG_DELPERCTXADICIONAL"),
        QStringLiteral("cbxCFG_DELMOMENTOIMPCNF"), QStringLiteral("edtCodDelTempoProducao"),
        QStringLiteral("edtCodDelTempoEntrega"), QStringLiteral("ckbCFG_AUTDELTEMPOPEDIDO"),
        QStringLiteral("ckbCFG_DELCANCJUSTIFICATIVA"), QStringLiteral("cbx_TXE_CODIGO_SUGESTAO"),
        QStringLiteral("ckbDELGORJETA"), QStringLiteral("ckbDELPEGARINF"), QStringLiteral("edtDELINFLEGENDA"),
        QStringLiteral("cbxDELINFTIPO"), QStringLiteral("cbxDELINFNAONULO"), QStringLiteral("ckbCFG_DELDADOSCLIRELGERENCIAL"),
        QStringLiteral("cbxCFG_DELTIPOTAXA"), QStringLiteral("chkCFG_DELCANCPOSVENDA"),
        QStringLiteral("ckbCFG_DELTRPPORLANCTO"), QStringLiteral("ckbCFG_DELPERMALTENTREGADOR"),
        QStringLiteral("ckbCFG_DELAUTGERALTENTREGADOR"), QStringLiteral("ckbCFG_DELIMPCUPDADOSCLI"),
        QStringLiteral("cedCFG_DELPROCODTXENTREGA"), QStringLiteral("ckbCFG_MESNAOPERMITIREXCITEM"),
        QStringLiteral("ckbCFG_MESIDENTCLIAUTO"), QStringLiteral("ckbCFG_MESAREA"), QStringLiteral("ckbCFG_MESAREAEXPANDIDA"),
        QStringLiteral("ckbCFG_MESPOSICAOCLI"), QStringLiteral("ckbCFG_MESPERGIMPCONFERENCIA"),
        QStringLiteral("ckbCFG_MESIMPRIMIRCUPNFFECHATO"), QStringLiteral("cbxCFG_MESGARCOM"), QStringLiteral("ckbMESAQTDECLI"),
        QStringLiteral("cbxMESAQTDECLIMOMENTO"), QStringLiteral("ckbMESAUTCANCMESA"), QStringLiteral("ckbMESIMPRCANCMESA"),
        QStringLiteral("ckbMESAUTCANCITEM"), QStringLiteral("ckbMESIMPRCANCITEM"), QStringLiteral("ckbAUTESTCREDITO"),
        QStringLiteral("ckbCFG_MESAUTREABREMESA"), QStringLiteral("cbxTXSERV"), QStringLiteral("ckbTXSERVPERG"),
        QStringLiteral("ckbCFG_MESAALTERARTXSERV"), QStringLiteral("ckbCFG_MESAUTALTERARTXSERV"),
        QStringLiteral("ckbCFG_MESALTERARTXSERVFECHATO"), QStringLiteral("ccyVLRCOUVERT"), QStringLiteral("ccyVLRESTACIONA"),
        QStringLiteral("ckbPAGTOIND"), QStringLiteral("ckbMESDESCTO"), QStringLiteral("ckbCFG_MESDESCTOFECHATOPARCIAL"),
        QStringLiteral("cbxCFG_MESVLRDESFECHATOPARCIAL"), QStringLiteral("cbxCFG_MESVLRDESCTOFECHATO"),
        QStringLiteral("ckbMESGORJETA"), QStringLiteral("ckbCFG_MESGARCONFERENCIA"), QStringLiteral("ckbCFG_MESTRPPORLANCTO"),
        QStringLiteral("ckbCFG_MESAUTGERTRANSF"), QStringLiteral("edtCFG_MESLEGTXSERVICO"),
        QStringLiteral("ckbCFG_CONFIRMAFECHAMENTOPARCIAL"), QStringLiteral("ckbCFG_CARNAOPERMITIREXCITEM"),
        QStringLiteral("ckbCFG_CARIDENTCLIAUTO"), QStringLiteral("ckbCFG_CARABERTURAUNICA"),
        QStringLiteral("ckbCFG_CARINTERVALO"), QStringLiteral("ckbCARGARCOM"), QStringLiteral("ckbCARAUTCANCCART"),
        QStringLiteral("ckbCARIMPRCANCCARTAO"), QStringLiteral("ckbCARAUTCANCITEM"), QStringLiteral("ckbCARIMPRCANCITEM"),
        QStringLiteral("ckbCARPORTARIA"), QStringLiteral("ckbCARFECHIMEDIATO"), QStringLiteral("ccyCARVLRCONSUMA"),
        QStringLiteral("ckbCARCONSUMAPERG"), QStringLiteral("ccyCARVLRMESA"), QStringLiteral("ckbCARDESCTO"),
        QStringLiteral("ckbCARAUTDESATCART"), QStringLiteral("ckbCARAUTATIVCART"), QStringLiteral("ckbCARGORJETA"),
        QStringLiteral("ckbCFG_CARPERGIMPCUPOM"), QStringLiteral("ckbCARNUMSEQUENCIAL"), QStringLiteral("ckbCARPEGARINF"),
        QStringLiteral("edtCARINFLEGENDA"), QStringLiteral("cbxCARINFTIPO"), QStringLiteral("ckbCARINFNAONULO"),
        QStringLiteral("ckbCFG_CARCATRACA"), QStringLiteral("ckbCFG_CARTRANSFCLIBLOQUEADO"),
        QStringLiteral("ckbCFG_CARCLIRELACCAR"), QStringLiteral("ckbCFG_CARDIGITOVERIFICADOR"),
        QStringLiteral("ckbCFG_CARABERANTECIPADA"), QStringLiteral("ckbCFG_CARCLIRELACANTECIPADA"),
        QStringLiteral("ckbCFG_CARIDENTCLIVENDA"), QStringLiteral("ckbCFG_CARIDENTCLIOBRIG"),
        QStringLiteral("ckbCFG_CARFECHARZERADO"), QStringLiteral("cedCARPROCODPORTARIA"),
        QStringLiteral("cedCARPROCODVLRMESA"), QStringLiteral("cedCARPROCODCONSUMACAO"), QStringLiteral("ckbCFG_CARTXSERV"),
        QStringLiteral("ckbCFG_CARTXSERVPERG"), QStringLiteral("ckbCFG_CARALTERARTXSERV"),
        QStringLiteral("ckbCFG_CARAUTALTERARTXSERV"), QStringLiteral("ckbCFG_CARALTERARTXSERVFECHATO"),
        QStringLiteral("edtCFG_CARVLRCOUVERT"), QStringLiteral("edtCFG_CARVLRESTACIONA"), QStringLiteral("ckbCFG_CARAREA"),
        QStringLiteral("edtCFG_CARAREALEGENDA"), QStringLiteral("cbxCFG_CARAREATIPO"),
        QStringLiteral("ckbCFG_CARTRPPORLANCTO"), QStringLiteral("ckbCFG_CARTRABSERVIDORCAIXA"),
        QStringLiteral("edtCFG_CARENDSERVIDORCAIXA"), QStringLiteral("cbxCFG_CARFINAPADRAOTERMINAL"),
        QStringLiteral("ckbCFG_CARIMPRELCARTOESABERTOSAUTO"), QStringLiteral("edtCFG_CARLEGTXSERVICO"),
        QStringLiteral("rgCFG_NFEAMBIENTE"), QStringLiteral("rgCFG_NFETIPOIMP"), QStringLiteral("rgCFG_NFETIPOEMISSAO"),
        QStringLiteral("edtCFG_NFESERIEPADRAO"), QStringLiteral("edtCFG_NFESERIESCAN"), QStringLiteral("cedCFG_NFECFOPPADRAO"),
        QStringLiteral("cedCFG_NFECFOPENTRADA"), QStringLiteral("cedCFG_NFECFOPSAIDA"),
        QStringLiteral("ckbCFG_CTACLIENTECADCLI"), QStringLiteral("ckbCFG_CTACLIENTEAUTCADCLI"),
        QStringLiteral("cbCTACliente"), QStringLiteral("ckbCFG_AUTCTACLIENTE"), QStringLiteral("CKBCFG_CTACLIENTEAUTDEBITO"),
        QStringLiteral("cbxFinalizadorCTACliente"), QStringLiteral("ckbCFG_MANAUTCANCNOTA"),
        QStringLiteral("ckbCFG_MANAUTCANCITEM"), QStringLiteral("ckbCFG_MANDESCTO"), QStringLiteral("ckbCFG_MANGORJETA"),
        QStringLiteral("ckbCFG_MANFECHARZERADA"), QStringLiteral("edtCFG_MANSERIE"), QStringLiteral("edtCFG_MANSUBSERIE"),
        QStringLiteral("edtCFG_MANCODCONTA"), QStringLiteral("cedCFG_PDVCONFPDA"), QStringLiteral("cbxCFG_TOUCH_ORDEMGRUPO"),
        QStringLiteral("cbxCFG_TOUCH_ORDEMPRODUTO"), QStringLiteral("ckbCFG_TLGFECHARMESA"),
        QStringLiteral("ckbCFG_TLGTRANSFERIRMESA"), QStringLiteral("ckbCFG_TLGEMITECONFERENCIA"),
        QStringLiteral("ckbCFG_GRUPOTOUCH"), QStringLiteral("ckbCFG_PDAMESAFECHAR"), QStringLiteral("ckbCFG_PDAMESATRANSF"),
        QStringLiteral("ckbCFG_PREVDCTRLALEAT"), QStringLiteral("ckbCFG_TLGPERMEXCITEMLANCADOANT"),
        QStringLiteral("ckbCFG_TLGAUTGEREXCITEMLANCADOANT"), QStringLiteral("ckbCFG_PREVENDAFILTRARTIPOVENDAPDV"),
        QStringLiteral("ckbREDCXEXIBVLR"), QStringLiteral("ckbREDCXVLRZERADO"), QStringLiteral("ckbREDCXFISCAL"),
        QStringLiteral("ckbREDCXIMPRFLASHESTOQUE"), QStringLiteral("ckbREDCXIMPPRODFINDEBITO"),
        QStringLiteral("cbxREDCXCANCBAL"), QStringLiteral("cbxREDCXCANCDEL"), QStringLiteral("cbxREDCXCANCMES"),
        QStringLiteral("cbxREDCXCANCCAR"), QStringLiteral("cbxCFG_REDCXCANCMAN"), QStringLiteral("ckbREDCXIMPRENTRADAESTOQUE"),
        QStringLiteral("ckbREDCXIMPRPERDAESTOQUE"), QStringLiteral("ckbCXABERFISCAL"), QStringLiteral("ckbCXABERVLRZERADO"),
        QStringLiteral("ckbFECCXEXIBCONT"), QStringLiteral("ckbFECCXVLRZERADO"), QStringLiteral("ckbFECCXIMPRFLASHESTOQUE"),
        QStringLiteral("ckbFECCXIMPPRODFINDEBITO"), QStringLiteral("ckbFECCXFISCAL"), QStringLiteral("cbxFECCXCANCBAL"),
        QStringLiteral("cbxFECCXCANCDEL"), QStringLiteral("cbxFECCXCANCMES"), QStringLiteral("cbxFECCXCANCCAR"),
        QStringLiteral("cbxCFG_FECCXCANCMAN"), QStringLiteral("ckbFECCXIMPRRESUMOMOVGRUPO"),
        QStringLiteral("ckbCFGFECCXNAOIMPRIMIR"), QStringLiteral("ckbFECCXIMPRENTRADAESTOQUE"),
        QStringLiteral("ckbFECCXIMPRPERDAESTOQUE"), QStringLiteral("ckbFECCXSALVARAUTOMATICAMENTE"),
        QStringLiteral("dirFECCXPATHSALVAR"), QStringLiteral("ckbCXDIARFISCAL"), QStringLiteral("ckbCXDIARVLRZERADO"),
        QStringLiteral("ckbCXDIARIMPPRODFINDEBITO"), QStringLiteral("ckbCXDIARIMPRRESUMOMOVGRUPO"),
        QStringLiteral("ckbCXDIARIMPRENTRADAESTOQUE"), QStringLiteral("ckbCXDIARIMPRPERDAESTOQUE"),
        QStringLiteral("ckbReg60D"), QStringLiteral("ckbReg60I"), QStringLiteral("ckbReg60R"), QStringLiteral("ckbREG61R"),
        QStringLiteral("ckbREG74"), QStringLiteral("ckbReg53"), QStringLiteral("rgCFG_SPEDPERFIL"),
        QStringLiteral("ckbCFG_RODAPEPRODUCAO"), QStringLiteral("edtM1CABECCUP"), QStringLiteral("edtM2RODCUP"),
        QStringLiteral("edtM1CABCVALE"), QStringLiteral("edtM1RODCUPFISCAL"), QStringLiteral("edtM2RODCUPFISCAL"),
        QStringLiteral("edtM3RODCUPFISCAL"), QStringLiteral("ckbCFG_CABIMPRIMIRDADOSLOJA"), QStringLiteral("edtTEFID"),
        QStringLiteral("speTEFNUMVIAS"), QStringLiteral("speTEFQTDELINHAESPACAMENTO"), QStringLiteral("ckbTEFCNC"),
        QStringLiteral("dirTEFREQ"), QStringLiteral("dirTEFRESP"), QStringLiteral("dirTEFREQTECBAN"),
        QStringLiteral("dirTEFRESPTECBAN"), QStringLiteral("dirTEFREQHIPERCARD"), QStringLiteral("dirTEFRESPHIPERCARD"),
        QStringLiteral("ckbTEF_DEDICADO"), QStringLiteral("dirTEF_DTEFCUPOM"), QStringLiteral("ckbTEF_IMPAPENASVIACLIENTE"),
        QStringLiteral("edtPATHSINC"), QStringLiteral("ckbCOPIARARQMOV"), QStringLiteral("edtPATHCOPIA"),
        QStringLiteral("edtUsuarioComunicador"), QStringLiteral("edtSenhaComunicador"), QStringLiteral("ckbLOG"),
        QStringLiteral("speLOGDIAS"), QStringLiteral("edtCFG_CTEBD"), QStringLiteral("edtCFG_CTESERVIDOR"),
        QStringLiteral("edtCFG_CTEUSUARIO"), QStringLiteral("edtCFG_CTESENHA"), QStringLiteral("edtCFG_CTETABELA"),
        QStringLiteral("edtCFG_CTECAMPO"), QStringLiteral("cbxMOVFUNCTIPOVLR"), QStringLiteral("cbxMOVFUNCDEPTOPADRAO"),
        QStringLiteral("ckbCFG_CALLCENTER"), QStringLiteral("dirCFG_CALLPATHREC"), QStringLiteral("dirCFG_CALLPATHRESP"),
        QStringLiteral("cedCALLCLIENTEPADRAO"), QStringLiteral("cedCALLENTREGADORPADRAO"),
        QStringLiteral("speCFG_CALLTEMPORECARREGARCONS"), QStringLiteral("cbxCFG_CALLTIPOLAYOUT"),
        QStringLiteral("ckbAceitarCupDiaRestrito"), QStringLiteral("ckbAceitarCupDiaRestAutGer"),
        QStringLiteral("edtCFG_DOTZPARCEIRO"), QStringLiteral("edtCFG_DOTZLOJA"), QStringLiteral("edtCFG_DOTZNOMEPARCEIRO"),
        QStringLiteral("ckbCFG_DOTZABRIRAUTO"), QStringLiteral("dbeCFG_AUTOATMENSAGEMMAIS"),
        QStringLiteral("dbeCFG_AUTOATMENSAGEMMENOS")};
    return s;
}

namespace {

// Help lines worded apart from their field's caption.
const QHash<QString, QString> &ajudasProprias()
{
    // These texts win over the text of the field, and they also serve controls that have no field,
    // such as the store's combo. The key in braces is replaced by ajuda with the value the edition
    // holds at that moment.
    static const QHash<QString, QString> h{
        {QStringLiteral("cbxLoja"), QStringLiteral(" Selecione uma loja.")},
        {QStringLiteral("rgCFG_NFEAMBIENTE"), QStringLiteral(" Selecione o ambiente de transmissão da NF-e. ")},
        {QStringLiteral("ckbREG61R"), QStringLiteral("Indica se é para gerar o registro 61-R no arquivo magnético. ")},
        {QStringLiteral("edtTEFID"), QStringLiteral("Campo somente leitura que indica qual o número da próxima identificação do TEF. ")},
        {QStringLiteral("cedCALLCLIENTEPADRAO"), QStringLiteral(" Informe o cliente padrão para importação de pedido de Call-Center. ")},
        {QStringLiteral("cbxCFG_CALLTIPOLAYOUT"),
         QStringLiteral(" Informe o tipo de layout a ser utilizado na importação de pedido de Call-Center. ")},
        {QStringLiteral("edtCFG_DOTZPARCEIRO"), QStringLiteral(" Digite o código do parceiro.")},
        // The communicator's login is the screen's own pair of edits, not a page field.
        {QStringLiteral("edtUsuarioComunicador"), QStringLiteral(" Digite o usuário de acesso ao comunicador.")},
        {QStringLiteral("edtSenhaComunicador"), QStringLiteral(" Digite a senha de acesso ao comunicador.")},
        // Both legends name the table's rate.
        {QStringLiteral("edtCFG_MESLEGTXSERVICO"),
         QStringLiteral(" Indica a descrição (taxa de serviço {CFG_MESTAXASERVICO}) %, no cupom da venda mesa. ")},
        {QStringLiteral("edtCFG_CARLEGTXSERVICO"),
         QStringLiteral(" Indica a descrição (taxa de serviço {CFG_MESTAXASERVICO}) %, no cupom da venda mesa. ")},
    };
    return h;
}

} // namespace

QString ajuda(const QString &controle, const Edicao &e)
{
    if (!controlesComAjuda().contains(controle))
        return {};
    // The text comes from the table of own texts or else from the field, and both pass through the
    // same replacements. With a rate of "10", "taxa de serviço {CFG_MESTAXASERVICO}" reads "taxa
    // de serviço 10"; a rate that is not set leaves the place empty.
    QString t;
    if (const auto it = ajudasProprias().constFind(controle); it != ajudasProprias().constEnd()) {
        t = *it;
    } else {
        const Campo *c = campo(controle);
        if (!c)
            return {};
        t = c->ajuda;
    }
    // Texts that carry a current value mark its place.
    t.replace(QLatin1String("{CFG_MESTAXASERVICO}"), e.valor(QStringLiteral("CFG_MESTAXASERVICO")).trimmed());
    t.replace(QLatin1String("{MOEDA}"), MDIdentity->sMOE_SIMBOLO);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Checks and save

std::optional<ResultadoGravacao> verificar(const Edicao &e, const Contexto &ctx)
{
    // The checks run in their global order and the first failure ends the run, so the user sees
    // one message at a time. An entry without a function is skipped.
    for (const Verificacao &v : verificacoes()) {
        if (!v.falha)
            continue;
        if (const auto r = v.falha(e, ctx)) {
            ResultadoGravacao res;
            res.estado = ResultadoGravacao::Estado::Recusado;
            res.pagina = v.pagina;
            // A check may name the control at fault itself, which matters when one check covers
            // several fields; otherwise the control registered with the check is used. The order
            // number goes along because Gravar decides by it when to show the page.
            res.controle = r->controle.isEmpty() ? v.controle : r->controle;
            res.mensagem = r->mensagem;
            res.ordem = v.ordem;
            return res;
        }
    }
    return std::nullopt;
}

namespace {

// What a changed key looks like in its audit row; a secret never shows.
QString textoAuditoria(const Edicao::Alteracao &a)
{
    // Gives "KEY: old >> new", with "(nulo)" for a null value so that it can be told from an empty
    // one. A password field, a field under the text cipher or a secret shows "***" on both sides,
    // so the row tells that it changed and nothing about its length or whether it was empty.
    const Campo *c = campoDaChave(a.chave);
    const bool secreto = (c && (c->tipo == Tipo::Senha || c->cifrado)) || ehSegredo(a.chave);
    auto mostrar = [&](const QString &v) { return secreto ? QStringLiteral("***") : (v.isNull() ? QStringLiteral("(nulo)") : v); };
    return a.chave + QStringLiteral(": ") + mostrar(a.antes) + QStringLiteral(" >> ") + mostrar(a.depois);
}

// The store's rules as the edition holds them: the old rows go, the edition's rows go in.
bool gravarRegras(const Edicao &e, quint8 componente)
{
    // The rows are deleted and inserted again, so the caller's transaction is what protects them:
    // if an insert fails, the rollback brings the old rules back. The codes held by the edition
    // are written as they are, not renumbered.
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGREGRACOMB WHERE LOJ_CODIGO = :LOJ"), 0, componente, {{"LOJ", e.loja()}})
        != TMDDatabase::rsOk)
        return false;
    for (const RegraCombinacao &r : e.regras())
        if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, "
                                                   "PNI_NIVEL, RGC_QTDE) VALUES (:LOJ, :COD, :TODAS, :NUM, :PRO, :NIVEL, :QTDE)"),
                                    0, componente,
                                    {{"LOJ", e.loja()}, {"COD", r.codigo}, {"TODAS", r.todas}, {"NUM", r.numCombinacao}, {"PRO", r.produto},
                                     {"NIVEL", r.nivel}, {"QTDE", r.qtde}})
            != TMDDatabase::rsOk)
            return false;
    return true;
}

// The store row's communicator columns and, for server 999, that server's address and port.
bool gravarComunicador(const Edicao &e, quint8 componente)
{
    const Comunicador &c = e.comunicador();
    // The password is enciphered before anything is written, so a cipher failure ends the function
    // with the store's row untouched. The test compares the two for emptiness: an empty password
    // may stay empty, but a filled one that comes out empty is refused.
    const QString senha = Segredo::cifrar(c.senha);
    if (senha.isEmpty() != c.senha.isEmpty())
        return false; // a password the cipher could not take is never stored as empty
    // The three columns are written together even if only one changed. A server code of 0 or less
    // is stored as NULL, which means no server.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET LOJ_COM_USUARIO = :USU, LOJ_COM_SENHA = :SENHA, SER_CODIGO = :SER "
                                               "WHERE LOJ_CODIGO = :LOJ"),
                                0, componente,
                                {{"USU", c.usuario}, {"SENHA", senha}, {"SER", c.servidor > 0 ? SqlValue(c.servidor) : SqlValue()}, {"LOJ", e.loja()}})
        != TMDDatabase::rsOk)
        return false;
    // Address and port are written only for the program's own server; for any other the store just
    // points at it and the server's row is left alone.
    if (c.servidor != kServidorProprio)
        return true;
    const QString porta = c.porta.trimmed();
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADSERVIDOR SET SER_ENDERECOCOMUPRIN = :ENDE, SER_PORTA = :PORTA WHERE SER_CODIGO = :SER"),
                                   0, componente,
                                   {{"ENDE", c.endereco.trimmed()}, {"PORTA", porta.isEmpty() ? SqlValue() : SqlValue(porta.toInt())},
                                    {"SER", kServidorProprio}})
           == TMDDatabase::rsOk;
}

// The store's card-payment row from the TEF page: written whole, inserted when the store has none
// yet (whatever rows other stores hold); its identification counter is left to the card layer.
bool gravarTef(const Edicao &e, quint8 componente)
{
    // Column names, placeholders and values grow side by side, with the store's column first, and
    // must stay in step because the statement pairs them by position. The placeholders are named
    // P0, P1 and so on in table order.
    QStringList colunas{QStringLiteral("LOJ_CODIGO")};
    QStringList parametros{QStringLiteral(":LOJ")};
    SqlParams params{{QStringLiteral("LOJ"), e.loja()}};
    int i = 0;
    for (const auto &[coluna, tipo] : kColunasTef) {
        const QString chave = chaveDaColunaTef(coluna);
        const QString valor = e.valor(chave).trimmed();
        const QString nome = QStringLiteral("P%1").arg(i++);
        SqlValue v;
        // Blank numbers are stored as NULL, except the integration type, which becomes 0; a blank
        // store code becomes the text "0". For marks, marcado applies the yes value of the field,
        // and the column still receives plain "S" or "N".
        if (tipo == ColunaTef::Marca)
            v = SqlValue(e.marcado(chave) ? QStringLiteral("S") : QStringLiteral("N"));
        else if (tipo == ColunaTef::Numero)
            v = valor.isEmpty() ? (qstrcmp(coluna, "TEF_TIPOINTEGRACAO") == 0 ? SqlValue(0) : SqlValue()) : SqlValue(valor.toInt());
        else if (qstrcmp(coluna, "TEF_CODIGOLOJA") == 0 && valor.isEmpty())
            v = SqlValue(QStringLiteral("0"));
        else
            v = SqlValue(valor);
        colunas << QString::fromLatin1(coluna);
        parametros << QLatin1Char(':') + nome;
        params.push_back({nome, v});
    }
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (%1) VALUES (%2) MATCHING (LOJ_CODIGO)")
                                       .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))),
                                   0, componente, params)
           == TMDDatabase::rsOk;
}

// The audit rows of the communicator's changes; the password never shows.
QStringList textosComunicador(const Edicao &e)
{
    // Address and port are listed only when the new server is the program's own, the same
    // condition under which gravarComunicador writes them. A different address that comes merely
    // from choosing another server is therefore not recorded as an edit.
    if (!e.comunicadorAlterado())
        return {};
    const Comunicador &a = e.comunicadorCarregado();
    const Comunicador &d = e.comunicador();
    QStringList t;
    if (a.servidor != d.servidor)
        t << QStringLiteral("SER_CODIGO: %1 >> %2").arg(a.servidor).arg(d.servidor);
    if (a.endereco != d.endereco && d.servidor == kServidorProprio)
        t << QStringLiteral("SER_ENDERECOCOMUPRIN: ") + a.endereco + QStringLiteral(" >> ") + d.endereco;
    if (a.porta != d.porta && d.servidor == kServidorProprio)
        t << QStringLiteral("SER_PORTA: ") + a.porta + QStringLiteral(" >> ") + d.porta;
    if (a.usuario != d.usuario)
        t << QStringLiteral("LOJ_COM_USUARIO: ") + a.usuario + QStringLiteral(" >> ") + d.usuario;
    if (a.senha != d.senha)
        t << QStringLiteral("LOJ_COM_SENHA: *** >> ***");
    return t;
}

// The store's reduced SINTEGRA rates as the edition holds them.
bool gravarReducoes(const Edicao &e, quint8 componente)
{
    // Works like gravarRegras: the store's rows are replaced as a whole, and only the caller's
    // transaction keeps the old ones if an insert fails. An empty list is valid and leaves the
    // store without reduced rates.
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = :LOJ"), 0, componente, {{"LOJ", e.loja()}})
        != TMDDatabase::rsOk)
        return false;
    for (const ReducaoSintegra &r : e.reducoes())
        if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CONFIGREDUCAOSINTEGRA (LOJ_CODIGO, CRS_ALIQECF, CRS_ALIQSEMREDUCAO, CRS_REDUCAO) "
                                                   "VALUES (:LOJ, :ECF, :SEM, :RED)"),
                                    0, componente, {{"LOJ", e.loja()}, {"ECF", r.aliqEcf}, {"SEM", r.aliqSemReducao}, {"RED", r.reducao}})
            != TMDDatabase::rsOk)
            return false;
    return true;
}

// The store's site codes per opening as the edition holds them; the app's codes missing are null.
bool gravarAberturas(const Edicao &e, quint8 componente)
{
    // The wait box stays up while the rows are rewritten, and goes before any warning.
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    // Each way out after this point has to call this, and the error paths do so before their own
    // message.
    const auto fecharEspera = [] { Untfuncoes::Mensagem(kAtencao, QString(), false, false, false); };
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = :LOJ"), 0, componente, {{"LOJ", e.loja()}})
        != TMDDatabase::rsOk) {
        fecharEspera();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao excluir configurações de tipo venda site por abertura."));
        return false;
    }
    const QStringList colunas = colunasTipoVendaAbertura();
    QStringList parametros;
    // One placeholder is made for each column, C0 to C9, and the values below use the same
    // numbers. The statement text is built once and run again for each opening.
    for (int i = 0; i < colunas.size(); ++i)
        parametros << QStringLiteral(":C%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO CONFIGTIPOVENDASITEABERTURA (LOJ_CODIGO, CTV_ABERTURA, %1) VALUES (:LOJ, :AB, %2)")
                            .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
    for (const TipoVendaAbertura &a : e.aberturas()) {
        SqlParams p{{QStringLiteral("LOJ"), e.loja()}, {QStringLiteral("AB"), a.abertura}};
        // Positions 8 and 9 are the app's two codes. A 0 there is stored as NULL, while a 0 at
        // positions 0 to 7 is stored as 0.
        for (std::size_t i = 0; i < a.codigos.size(); ++i)
            p.push_back({QStringLiteral("C%1").arg(i), i >= 8 && a.codigos[i] == 0 ? SqlValue() : SqlValue(a.codigos[i])});
        if (MDDatabase->ExecutarSQL(sql, 0, componente, p) != TMDDatabase::rsOk) {
            fecharEspera();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configurações de tipo venda site por abertura."));
            return false;
        }
    }
    fecharEspera();
    return true;
}

// The coupon programme's changed options: every row of the option in the store, and a row for
// each active programme that has none yet (the option is never lost for want of a row).
bool gravarFidelidade(const std::vector<Edicao::Alteracao> &alterados, int loja, quint8 componente)
{
    // The caller has to pass the full list of changes, because the shortened one has already lost
    // the programme's keys. Anything else in the list is skipped here.
    for (const Edicao::Alteracao &a : alterados) {
        if (!chaveFidelidade(a.chave))
            continue;
        // The prefix that carregarOutrasTabelas added is cut off again, which gives back the
        // option name used in the table.
        const QString nome = a.chave.trimmed().mid(kPrefixoFidelidade.size()).toUpper();
        const QString valor = a.depois.trimmed();
        // The update runs first and the insert then adds only the missing rows. The CASTs are
        // needed because Firebird cannot work out the type of a parameter in a select list. The
        // option name is passed twice, as N and N2, once for the new row and once for the search.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CONFIGPROGRAMAFIDELIDADE SET CPF_VALOR = :V WHERE LOJ_CODIGO = :LOJ AND CPF_HABILITACAO = :N"),
                                    0, componente, {{"V", valor}, {"LOJ", loja}, {"N", nome}})
                != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) "
                                                      "SELECT P.LOJ_CODIGO, P.FID_CODIGO, CAST(:N AS VARCHAR(60)), CAST(:V AS VARCHAR(200)) "
                                                      "FROM CADPROGRAMAFIDELIDADE P WHERE P.LOJ_CODIGO = :LOJ AND P.FID_ATIVO = 'S' "
                                                      "AND NOT EXISTS (SELECT 1 FROM CONFIGPROGRAMAFIDELIDADE C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO "
                                                      "AND C.FID_CODIGO = P.FID_CODIGO AND C.CPF_HABILITACAO = :N2)"),
                                       0, componente, {{"N", nome}, {"V", valor}, {"LOJ", loja}, {"N2", nome}})
                   != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

// The next NFC-e number typed after "Editar": written only when it differs from the number read,
// so that a number another terminal took in between is never handed out again by an untouched edit.
bool proximoNFCeAlterado(const Edicao &e)
{
    // Each condition blocks a write on its own: the feature is on, the number was unlocked, it is
    // not blank, it differs from the loaded one and a default series is set. Gravar works this out
    // before it locks the key again.
    const QString n = e.valor(kChaveProximoNFCe).trimmed();
    return MDIdentity->gb_NFCSAT && e.liberado(kChaveProximoNFCe) && !n.isEmpty() && n != e.valorCarregado(kChaveProximoNFCe).trimmed()
           && !e.valor(QStringLiteral("CFG_NFCESERIEPADRAO")).trimmed().isEmpty();
}

bool gravarProximoNFCe(const Edicao &e, quint8 componente)
{
    // Another terminal may have issued NFC-e since the page was loaded: the counter is not set
    // back under it.
    DataSetPtr ds;
    // The counter is read again inside the save's transaction and compared with the number that
    // was loaded. If 120 was loaded and the row now says 123, the save is refused and the message
    // asks the user to open the screen again. A series without a row has nothing to compare and
    // goes straight to the write.
    if (MDDatabase->Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = :LOJ AND NFE_SERIE = :SERIE AND NFE_MODELO = 65"),
                              ds, componente, {{"LOJ", e.loja()}, {"SERIE", serieNFCe(e)}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty() && ds->Field(0).asInteger() != e.valorCarregado(kChaveProximoNFCe).trimmed().toLongLong()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O número da próxima NFC-e foi alterado por outro terminal. Abra a tela novamente."));
        return false;
    }
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_NUMERO, NFE_MODELO) "
                                                  "VALUES (:LOJ, :SERIE, :NUM, 65) MATCHING (LOJ_CODIGO, NFE_SERIE, NFE_MODELO)"),
                                   0, componente,
                                   {{"LOJ", e.loja()}, {"SERIE", serieNFCe(e)}, {"NUM", e.valor(kChaveProximoNFCe).trimmed().toLongLong()}})
           == TMDDatabase::rsOk;
}

// The card client's type and the PIN-pad confirmation have audit modules of their own.
void registrarMudancasTef(const Edicao &e)
{
    constexpr int kModuloTipoTef = 157;
    constexpr int kModuloConfirmaPinPad = 158;
    const QString tipo = chaveDaColunaTef("TEF_TIPOINTEGRACAO");
    const QString pinPad = chaveDaColunaTef("TEF_CONFIRMTOTVENDAPINPAD");
    // Turns the stored index into the name of the item the page offers. A blank counts as index 0,
    // so a move from blank to "0" gives the same name and is not logged. An index outside the
    // list, or a key without a field, falls back to the raw text.
    auto nomeTipo = [&](const QString &v) {
        const Campo *c = campoDaChave(tipo);
        const int i = v.trimmed().isEmpty() ? 0 : v.trimmed().toInt();
        return c && i >= 0 && i < c->itens.size() ? c->itens.at(i) : v;
    };
    if (nomeTipo(e.valorCarregado(tipo)) != nomeTipo(e.valor(tipo)))
        MDLogs->GravarLogBD(e.loja(), kModuloTipoTef, kAcaoAlteracao,
                            nomeTipo(e.valorCarregado(tipo)) + QStringLiteral(" >> ") + nomeTipo(e.valor(tipo)));
    // The loaded side is compared with "S" directly, because marcado only looks at current values.
    // A store without a loaded row counts as off before.
    const bool antes = e.valorCarregado(pinPad).trimmed().toUpper() == QLatin1String("S");
    if (antes != e.marcado(pinPad))
        MDLogs->GravarLogBD(e.loja(), kModuloConfirmaPinPad, kAcaoAlteracao,
                            e.marcado(pinPad) ? QStringLiteral("Habilitado") : QStringLiteral("Desabilitado"));
}

} // namespace

bool PopularCaixaSituacaoPDV(int loja, quint8 componente)
{
    // The rows are written through the component the caller passes, so within Gravar they are kept
    // or rolled back with the rest of the save.
    return Untfuncoes::PopularCaixaSituacaoPDV(MDDatabase(ModuloAtual()), loja, componente);
}

ResultadoGravacao Gravar(Edicao &e, const Contexto &ctx)
{
    // The order is permission, checks, question, writing. Each early return carries its own state,
    // so the screen can tell a missing permission, a refused check, a "no" and a failed write
    // apart. Until the writing starts nothing has been changed.
    ResultadoGravacao res;
    if (ctx.nivelAcesso < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        res.estado = ResultadoGravacao::Estado::SemPermissao;
        return res;
    }
    if (auto recusa = verificar(e, ctx)) {
        // The combination checks and the two online-ordering sale-type checks show their page
        // before the message; every other check shows it after (the screen does that).
        const bool paginaAntes = (recusa->ordem >= 17 && recusa->ordem <= 20) || recusa->ordem == 25 || recusa->ordem == 26;
        // The callback is optional; without it the message simply comes with no change of page.
        // The returned refusal still carries page and control, so the screen can set the focus.
        if (paginaAntes && ctx.mostrarPagina)
            ctx.mostrarPagina(recusa->pagina);
        Untfuncoes::Mensagem(kAtencao, recusa->mensagem);
        return *recusa;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a alteração?"))) {
        res.estado = ResultadoGravacao::Estado::NaoConfirmado;
        return res;
    }

    // The TEF page's keys belong to the store's card-payment row; the rest are settings rows.
    auto alterados = e.alterados();
    // These two flags must be taken before the erase below, which removes the very keys they look
    // for.
    const bool tefAlterado = std::any_of(alterados.begin(), alterados.end(), [](const Edicao::Alteracao &a) { return chaveTef(a.chave); });
    const bool fidelidadeAlterada = std::any_of(alterados.begin(), alterados.end(), [](const Edicao::Alteracao &a) { return chaveFidelidade(a.chave); });
    const bool proximoNFCe = proximoNFCeAlterado(e);
    // The full list is kept because gravarFidelidade and the audit still need the keys of other
    // tables. After the erase, alterados holds only what goes to CONFIGGERAL.
    const auto todas = alterados;
    alterados.erase(std::remove_if(alterados.begin(), alterados.end(), [](const Edicao::Alteracao &a) { return chaveDeOutraTabela(a.chave); }),
                    alterados.end());
    // The next number has an audit row of its own.
    auto auditadas = todas;
    auditadas.erase(std::remove_if(auditadas.begin(), auditadas.end(),
                                   [](const Edicao::Alteracao &a) {
                                       return a.chave.trimmed().toUpper() == kChaveProximoNFCe || chaveDaTela(a.chave);
                                   }),
                    auditadas.end());
    // A store that starts working 24 hours gets the per-terminal rows of its open days.
    const bool passaA24Horas = e.valorCarregado(QStringLiteral("CFG_LOJA24H")).trimmed().toUpper() != QLatin1String("S")
                               && e.marcado(QStringLiteral("CFG_LOJA24H"));
    // Each part has its own sign of change, since rules, communicator, rates and openings are not
    // in the list of keys. With nothing changed the block is skipped, but the data version, the
    // reload and the saved state still follow.
    if (!alterados.empty() || tefAlterado || e.regrasAlteradas() || e.comunicadorAlterado() || e.senhaComunicadorAntiga() || e.reducoesAlteradas() || e.aberturasAlteradas()
        || fidelidadeAlterada || proximoNFCe) {
        // Every key or none: a key that cannot be written leaves the store's settings as they were.
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        for (const auto &a : alterados) {
            const Campo *c = campoDaChave(a.chave);
            SqlValue v;
            QString guardado;
            // A null value is stored as NULL and leaves guardado empty. A field under the text
            // cipher is enciphered with it, and anything else goes through valorExterno, which
            // touches only secrets. A filled value that leaves guardado empty is a cipher failure
            // and ends the save just below.
            if (!a.depois.isNull()) {
                guardado = c && c->cifrado && !a.depois.isEmpty() ? Untfuncoes::Criptografar(a.depois, chaveCifra())
                                                                  : valorExterno(a.chave, a.depois);
                v = SqlValue(guardado);
            }
            // A secret the cipher could not take is never stored as empty.
            if ((!a.depois.isEmpty() && guardado.isEmpty())
                || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                       "VALUES (:LOJ, :CHAVE, :VALOR) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                        0, tr.componente(), {{"LOJ", e.loja()}, {"CHAVE", a.chave}, {"VALOR", v}})
                != TMDDatabase::rsOk) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
                res.estado = ResultadoGravacao::Estado::Falhou;
                return res; // rolled back by the scope
            }
        }
        // A writer runs only if its part changed, and the || stops at the first failure, so the
        // writers after it are not called. They share this transaction's component, and that is
        // what lets one failure undo the parts already written.
        if ((e.regrasAlteradas() && !gravarRegras(e, tr.componente())) || ((e.comunicadorAlterado() || e.senhaComunicadorAntiga()) && !gravarComunicador(e, tr.componente()))
            || (tefAlterado && !gravarTef(e, tr.componente()))
            || (passaA24Horas && !PopularCaixaSituacaoPDV(e.loja(), tr.componente()))
            || (e.reducoesAlteradas() && !gravarReducoes(e, tr.componente())) || (fidelidadeAlterada && !gravarFidelidade(todas, e.loja(), tr.componente()))
            || (proximoNFCe && !gravarProximoNFCe(e, tr.componente()))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
            res.estado = ResultadoGravacao::Estado::Falhou;
            return res; // rolled back by the scope, settings, rules and store row alike
        }
        // The per-opening codes tell their own failure; nothing of the save stays.
        if (e.aberturasAlteradas() && !gravarAberturas(e, tr.componente())) {
            res.estado = ResultadoGravacao::Estado::Falhou;
            return res;
        }
        // Until this point nothing is final. The commit reports failure by throwing, unlike the
        // statements above, and the handler turns that into the failed state.
        try {
            tr.confirmar();
        } catch (const FbError &err) {
            (void)MDDatabase->TratarErro(err, QStringLiteral("ConfigGeral::Gravar"), QString());
            res.estado = ResultadoGravacao::Estado::Falhou;
            return res;
        }
        // The audit is written only after the commit, so a save that was rolled back leaves no
        // audit rows. The texts must be built before the reload below, since they need both the
        // loaded and the current values.
        QStringList textos;
        for (const auto &a : auditadas)
            textos << textoAuditoria(a);
        if (e.regrasAlteradas())
            textos << QStringLiteral("CONFIGREGRACOMB: %1 regra(s)").arg(e.regras().size());
        if (e.reducoesAlteradas())
            textos << QStringLiteral("CONFIGREDUCAOSINTEGRA: %1 alíquota(s)").arg(e.reducoes().size());
        if (e.aberturasAlteradas())
            textos << QStringLiteral("CONFIGTIPOVENDASITEABERTURA: %1 abertura(s)").arg(e.aberturas().size());
        textos << textosComunicador(e);
        MDLogs->GravarLogBDLote(e.loja(), kModuloConfiguracao, kAcaoAlteracao, textos);
        registrarMudancasTef(e);
        // The flag was worked out before the write; the texts still find the old and new number
        // because the edition has not been reloaded yet.
        if (proximoNFCe) {
            constexpr int kModuloProximoNFCe = 152;
            MDLogs->GravarLogBD(e.loja(), kModuloProximoNFCe, kAcaoAlteracao,
                                QStringLiteral("Controle Antigo: ") + e.valorCarregado(kChaveProximoNFCe).trimmed() + QStringLiteral(" / Controle Novo: ")
                                    + e.valor(kChaveProximoNFCe).trimmed());
        }
    }
    // The terminals take the store's data again.
    Untfuncoes::AtualizarVersaoDados();
    // What was saved is what the edition now starts from; the next number is locked again.
    e.trancar(kChaveProximoNFCe);
    // The reload goes into a copy that replaces the edition only if it succeeds. After a failed
    // reload the screen keeps its values and the save still counts as done, because the commit has
    // already happened; the same values then still look changed. The key is locked before the copy
    // is made, so both carry the lock.
    Edicao nova = e;
    if (nova.carregar(e.loja()))
        e = nova;
    res.estado = ResultadoGravacao::Estado::Gravado;
    return res;
}

bool RecarregarConfiguracoes()
{
    // The coupon programme's options are the loyalty page's too.
    if (!(MDSettings->CarregarConfigGeral() && MDSettings->CarregarConfigSistema() && MDStore->CarregarProgramaFidelidade()))
        return false;
    // The fiscal switches and their digest are read again with them: switches altered outside the
    // program are told, and stay off (as at start-up).
    const int loja = MDIdentity->iLojaPadrao;
    // Only a clean read returns true. Altered switches are logged and told with a text of their
    // own, while a read error leaves the switch statement and ends in the general message below
    // it.
    switch (MDConfigFiscal->CarrConfMndrCFG()) {
    case TMDConfigFiscal::ResultadoCfg::Ok:
        return true;
    case TMDConfigFiscal::ResultadoCfg::Alterado: {
        const QString texto = QStringLiteral("As configurações fiscais da loja %1 foram alteradas fora do sistema.").arg(loja);
        MDLogs->GravarLogTXT(texto);
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
        return false;
    }
    case TMDConfigFiscal::ResultadoCfg::Erro:
        break;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível carregar as configurações fiscais da loja %1.").arg(loja));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Settings file

namespace {

// The settings file's version. Up to version 1 the file carried the QZ-Office service's password as
// the settings row kept it, under the program's text cipher; from version 2 every secret is in its
// stored form (with the secrets' mark), and a value without the mark is the value itself.
constexpr int kVersaoArquivo = 2;

// A key's value as the settings file of `versao` carries it, in clear.
QString valorDoArquivo(const QString &chave, const QString &valor, int versao)
{
    // The version matters only for the two keys once kept under the text cipher: in an old file
    // their text goes through the older reader, in a newer one through the plain one. Other keys
    // are read the same way in both versions. A value that cannot be opened comes back blank and
    // is logged, so one bad secret does not stop the import.
    if (versao < 2 && segredoDeTextoAntigo(chave))
        return lerSegredo(chave, valor);
    if (const auto claro = Segredo::decifrar(valor))
        return *claro;
    MDLogs->GravarLogPDVTXT(QStringLiteral("ConfigGeral"), QStringLiteral("Configuração %1: segredo não pôde ser decifrado com a chave atual.").arg(chave));
    return QString();
}

} // namespace

bool Exportar(const Edicao &e, const QString &arquivo, QString &erro)
{
    // A null value becomes JSON null and an empty one an empty string, so Importar can restore the
    // difference. Secrets are written in their enciphered form, and the keys that belong to other
    // tables stay out of the file.
    QJsonObject chaves;
    for (const QString &k : e.chaves())
        if (!chaveDeOutraTabela(k))
            chaves.insert(k, e.valor(k).isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(valorExterno(k, e.valor(k))));
    // The format name and the version are what Importar checks: the first to recognise the file,
    // the second to choose how old secrets are read. The file is written whole or not at all, and
    // erro tells the caller why it failed.
    QJsonObject raiz;
    raiz.insert(QStringLiteral("formato"), QStringLiteral("Mendro.ConfigGeral"));
    raiz.insert(QStringLiteral("versao"), kVersaoArquivo);
    raiz.insert(QStringLiteral("chaves"), chaves);
    return gravarArquivoAtomico(arquivo, QJsonDocument(raiz).toJson(), erro);
}

bool Importar(Edicao &e, const QString &arquivo, QString &erro)
{
    // Loads a settings file into the edition only; the database changes when the edition is saved.
    // Every refusal happens before the first key is set, so an unreadable or foreign file leaves
    // the edition as it was.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    // A settings file is small; anything much larger is not one.
    if (f.size() > 4 * 1024 * 1024) {
        erro = QStringLiteral("Arquivo de configuração inválido.");
        return false;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    const QJsonObject raiz = doc.object();
    // Three things are required: valid JSON, the expected format name and an object of keys. On a
    // parse error the document is empty, so reading its fields above does no harm.
    if (pe.error != QJsonParseError::NoError || raiz.value(QStringLiteral("formato")).toString() != QLatin1String("Mendro.ConfigGeral")
        || !raiz.value(QStringLiteral("chaves")).isObject()) {
        erro = QStringLiteral("Arquivo de configuração inválido.");
        return false;
    }
    // Keys the file lacks are set to null before the file's own values go in. The keys of other
    // tables are passed over in both loops, so the card-payment and loyalty values are not cleared
    // or set directly from the file.
    const QJsonObject chaves = raiz.value(QStringLiteral("chaves")).toObject();
    // The whole record comes from the file: a key it does not hold is left without a value.
    for (const QString &k : e.chaves())
        if (!chaves.contains(k) && !chaveDeOutraTabela(k))
            e.definir(k, QString());
    // A file without a version number is taken as version 1, so its old secrets go through the
    // text cipher.
    const int versao = raiz.value(QStringLiteral("versao")).toInt(1);
    for (auto it = chaves.constBegin(); it != chaves.constEnd(); ++it)
        if (!chaveDeOutraTabela(it.key()))
            e.definir(it.key(), it.value().isNull() ? QString() : valorDoArquivo(it.key(), it.value().toString(), versao));
    return true;
}

} // namespace ConfigGeral
