// The sale modes: counter, delivery, table, tab card, manual invoice, the touch and mobile
// terminals, the self-service kiosk and staff consumption. The keys the modes share (additional
// information asked with a sale, post-sale cancellation, a charge launched as a product) are
// built by one helper each, so they behave the same on every page.
#include "backoffice/config/geral/Campos.h"
#include "backoffice/config/geral/Paginas.h"
#include "backoffice/config/geral/PaginasIntegracao.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"

#include <QRegularExpression>

namespace ConfigGeral {

// Named rather than anonymous: the pages' files share a unit in the unity build.
namespace PaginasDeVenda {

using namespace Campos;

// Turns a key or control name into a QString. It reads the bytes as Latin-1, which fits the plain
// ASCII names passed here; text with accents needs QStringLiteral or fromUtf8, as the colour
// captions of the kiosk page do, or its accented letters would come out as two wrong characters.
QString k(const char *chave) { return QString::fromLatin1(chave); }

// The same message serves the lookup below and the save check in taxaComoProduto, so an unknown
// product reads alike in both places. It must stay above kProduto: objects at namespace scope are
// built in the order they are written, and kProduto copies this one while it is being built.
const QString kProdutoNaoCadastrado = QStringLiteral("Produto não cadastrado.");
// Filled by position, unlike the two lookups below, which name their members. A change in the
// order of Consulta's members would therefore shift these texts into the wrong places, while all
// five being strings would let it compile.
const Consulta kProduto{QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("PRO_DESCRICAO"), kProdutoNaoCadastrado,
                        QStringLiteral("Consulta de Produto")};
const Consulta kTempoDelivery{.tabela = QStringLiteral("CADTEMPODELIVERY"),
                              .colunaCodigo = QStringLiteral("TVD_CODIGO"),
                              .colunaNome = QStringLiteral("TVD_DESCRICAO"),
                              .aviso = QStringLiteral("Código do tempo de venda delivery não cadastrado."),
                              .titulo = QStringLiteral("Consulta de Tempo VD. Delivery"),
                              .ordens = {{QStringLiteral("Código"), QStringLiteral("TVD_CODIGO")},
                                         {QStringLiteral("Descrição"), QStringLiteral("TVD_DESCRICAO")},
                                         {QStringLiteral("Tempo"), QStringLiteral("TVD_TEMPO")}},
                              .colunas = {{QStringLiteral("Codigo"), QStringLiteral("TVD_CODIGO")},
                                          {QStringLiteral("Descrição"), QStringLiteral("TVD_DESCRICAO")},
                                          {QStringLiteral("Tempo"), QStringLiteral("TVD_TEMPO")}}};
// Looks up the terminal whose settings the mobile takes over (CFG_PDVCONFPDA). The pairs follow
// the same caption and column layout as the delivery times, with no third column.
const Consulta kPdv{.tabela = QStringLiteral("CADPDV"),
                    .colunaCodigo = QStringLiteral("PDV_CODIGO"),
                    .colunaNome = QStringLiteral("PDV_DESCRICAO"),
                    .aviso = QStringLiteral("PDV não cadastrado."),
                    .titulo = QStringLiteral("Consulta de PDV´s"),
                    .ordens = {{QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                    .colunas = {{QStringLiteral("Codigo"), QStringLiteral("PDV_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}}};

// Captions and refusals used on more than one page, or by a helper shared between pages, are kept
// once here so that the same option reads the same everywhere. They are built at program start,
// and the order across source units is not fixed, so the pages must not be built from another
// unit's static initialiser.
const QString kAceitarDesconto = QStringLiteral("Aceitar desconto");
const QString kAceitarGorjeta = QStringLiteral("Aceitar gorjeta");
const QString kAutCancItem = QStringLiteral("Solicitar autorização de gerente para cancelar item de venda");
const QString kAutCancVenda = QStringLiteral("Solicitar autorização de gerente para cancelar venda");
const QString kTrp = QStringLiteral("Enviar para TRP no lançamento do item");
const QString kIdentCliente = QStringLiteral("Identificar automaticamente o Cliente");
const QString kProducaoAntes = QStringLiteral("Imprimir Produção antes da Tela de Finalização de Venda");
const QString kProducaoLancto = QStringLiteral("Enviar para impressão de produção no lançamento do item");
const QString kLegenda = QStringLiteral("Preencha o campo LEGENDA.");
const QString kTipoLegenda = QStringLiteral("Preencha o campo TIPO DE LEGENDA.");
const QString kMomentoQtdeCli = QStringLiteral("Preencha o campo MOMENTO DE RECEBER INFORMAÇÃO DE QUANTIDADE DE CLIENTE.");
const QString kTaxaServico = QStringLiteral("Informe o código do produto para taxa de serviço.");

// The same page built field by field.
struct Montagem
{
    // The page being assembled. Its `objeto` is read by the helpers that add save checks, so it
    // has to be set before they run; nova() does that.
    Pagina p;
    std::vector<Verificacao> v;
    // Reactions to a changed field. Each one receives the key that changed and has to test it
    // itself, because registrar() passes every change of the page to all of them.
    std::vector<std::function<void(Edicao &, const QString &)>> regras;

    void add(Campo c) { p.campos.push_back(std::move(c)); }
    // Elements of an initializer_list are const, so the fields are copied rather than moved.
    // Fields keep the order in which they are added, both within one list and across several calls
    // to add().
    void add(std::initializer_list<Campo> cs)
    {
        for (const Campo &c : cs)
            p.campos.push_back(c);
    }
    void add(const std::vector<Campo> &cs) { p.campos.insert(p.campos.end(), cs.begin(), cs.end()); }
    // Unchecking `pai` unchecks `filho`.
    void desmarcaJunto(const char *pai, const char *filho)
    {
        // The rule acts when the parent itself changes to unchecked, and it writes "N" into the
        // child. Checking the parent again does not bring the child's earlier value back. For
        // instance, CFG_BALCANCPOSVENDA going from checked to unchecked sets CFG_BALAUTCANCCUP to
        // "N", and it stays "N" after the parent is checked again.
        const QString kp = k(pai), kf = k(filho);
        regras.push_back([kp, kf](Edicao &e, const QString &chave) {
            if (chave == kp && !e.marcado(kp))
                e.definir(kf, QStringLiteral("N"));
        });
    }
    // Ends the building of a page and must be the last call on it: fields, rules and checks added
    // afterwards would not be part of what is registered here.
    void registrar()
    {
        // The page has room for one change handler, so the collected rules are folded into a
        // single function that runs them in the order they were added. A page without rules, such
        // as Cartão III, leaves aoMudar untouched.
        if (!regras.empty()) {
            // The handler captures a copy of the rules, not the Montagem, which is a local of the
            // function that builds the page and is gone by the time the user edits a field.
            auto rs = regras;
            p.aoMudar = [rs](Edicao &e, const QString &chave) {
                for (const auto &r : rs)
                    r(e, chave);
            };
        }
        // Gathers the control names of the whole page for comAjuda. It is computed here rather
        // than in add() because the help is attached once, after the last field is known and
        // before the page is handed over.
        QSet<QString> todos;
        for (const Campo &c : p.campos)
            todos << c.controle;
        comAjuda(p, todos);
        registrarPagina(p, v);
    }
};

// Starts a page with its object name and title. Helpers such as exigeEscolha copy m.p.objeto into
// their checks at the moment they are called, so a page whose name was set later would carry
// checks that name no page.
Montagem nova(const char *objeto, const QString &titulo)
{
    Montagem m;
    m.p.objeto = k(objeto);
    m.p.titulo = titulo;
    return m;
}

// A check box whose children are enabled while it is checked.
Campo sob(Campo c, const char *pai) { return comRegra(std::move(c), quando(pai)); }

// Captions and stored codes are matched by position. The numeric choice is "N" for both users of
// this helper, but the alphanumeric one differs: the additional information stores "X", while the
// tab card's area passes "A". A key given the other letter would hold a code that its own list
// does not contain.
Campo legendaTipo(const char *controle, const char *chave, const char *alfanumerica = "X")
{
    return lista(controle, chave, QStringLiteral("Tipo"), {QStringLiteral("ALFANUMÉRICA"), QStringLiteral("NUMÉRICA")},
                 {k(alfanumerica), QStringLiteral("N")});
}

// "Pegar informação adicional": a legend and a type asked with each sale, required while the
// box is checked. `prefixo` is the sale mode's ("BAL", "DEL", "CAR").
void informacaoAdicional(Montagem &m, const QString &prefixo, const char *ctlMarca, const char *ctlLegenda, const char *ctlTipo,
                         const char *ctlNulo, int ordemLegenda, int ordemTipo)
{
    // The keys are made from the prefix: "BAL" gives CFG_BALPEGARINF, CFG_BALINFLEGENDA,
    // CFG_BALINFTIPO and CFG_BALINFNAONULO. The byte arrays are named locals because the field
    // helpers take a const char *; constData() of a temporary would point to freed memory after
    // its statement. Control names do not follow one pattern, so the caller passes them.
    const QByteArray pegar = ("CFG_" + prefixo + "PEGARINF").toLatin1();
    const QByteArray legenda = ("CFG_" + prefixo + "INFLEGENDA").toLatin1();
    const QByteArray tipo = ("CFG_" + prefixo + "INFTIPO").toLatin1();
    const QByteArray nulo = ("CFG_" + prefixo + "INFNAONULO").toLatin1();
    // Built apart from the list below because a help text is set on it before it is added.
    Campo leg = sob(texto(ctlLegenda, legenda.constData(), QStringLiteral("Legenda"), 20), pegar.constData());
    leg.ajuda = QStringLiteral("Exemplos: Cliente, Comanda, etc.");
    m.add({marca(ctlMarca, pegar.constData(), QStringLiteral("Pegar informação adicional")), leg,
           sob(legendaTipo(ctlTipo, tipo.constData()), pegar.constData()),
           sob(marca(ctlNulo, nulo.constData(), QStringLiteral("Não aceitar informação nula")), pegar.constData())});
    // The checks run long after this function has returned, when the byte arrays above no longer
    // exist. They therefore capture QString copies of the keys instead of the pointers.
    const QString kPegar = QString::fromLatin1(pegar), kLeg = QString::fromLatin1(legenda), kTipo = QString::fromLatin1(tipo);
    const QString pagina = m.p.objeto;
    // While the box is unchecked the check passes whatever text is left in the legend, so turning
    // the option off never blocks a save because of a field the user can no longer edit. With the
    // box checked, an empty legend is refused and the refusal is tied to the legend's control.
    m.v.push_back({ordemLegenda, pagina, k(ctlLegenda), [kPegar, kLeg](const Edicao &e, const Contexto &) {
                       return e.marcado(kPegar) && vazio(e.valor(kLeg)) ? recusa(kLegenda) : std::nullopt;
                   }});
    // The type has a check of its own, with its own order number, so that the refusal points at
    // the combo rather than at the legend. With both left empty on the counter page, check 22
    // concerns the legend and check 28 the type.
    m.v.push_back({ordemTipo, pagina, k(ctlTipo), [kPegar, kTipo](const Edicao &e, const Contexto &) {
                       return e.marcado(kPegar) && vazio(e.valor(kTipo)) ? recusa(kTipoLegenda) : std::nullopt;
                   }});
}

// A stored time that names no row is cleared when the store loads, code and description.
Campo limpoNaCarga(Campo c)
{
    // The flag is set on the lookup held by this field. The shared kTempoDelivery is const and
    // keeps its own setting, so another field using the same lookup without this wrapper would not
    // be cleared.
    c.consulta.limparNaCarga = true;
    return c;
}

// A stored terminal that names none of the store, or none stored, shows as "0" when the store loads.
Campo zeroNaCarga(Campo c)
{
    // Differs from limpoNaCarga in the result: here a missing code ends as "0", a value the field
    // shows, instead of as a blank. As there, the flag belongs to this field's lookup and not to
    // the shared kPdv.
    c.consulta.zerarNaCarga = true;
    return c;
}

// Closing a card with nothing consumed: its caption names the real, its help line the store's
// currency.
Campo fecharZerado()
{
    Campo c = marca("ckbCFG_CARFECHARZERADO", "CFG_CARFECHARZERADO",
                    QStringLiteral("Permitir fechar um cartão com valor total igual a zero (R$ 0,00)"));
    c.ajuda = QStringLiteral(" Indica se irá permitir fechar um cartão sem nenhum consumo ({MOEDA} 0,00).");
    return c;
}

// A charge launched as an addition or as a product: the product code is enabled, and required
// by the save, while the type is "Produto"; an unknown code is refused.
void taxaComoProduto(Montagem &m, const char *ctlTipo, const char *chaveTipo, const char *ctlProduto, const char *chaveProduto,
                     const QString &legendaProduto, const QString &grupo, const QString &faltando, int ordem)
{
    // Copies of the two keys are kept for the functions below, which outlive this call.
    const QString kTipo = k(chaveTipo), kProd = k(chaveProduto);
    // One test decides both whether the product field is enabled and whether the save demands it,
    // so the two cannot drift apart. The value is trimmed first, which lets a "P" padded with
    // blanks count as "P".
    auto produto = [kTipo](const Edicao &e) { return e.valor(kTipo).trimmed() == QLatin1String("P"); };
    // both belong to the head office while the store is synchronised
    m.add(doEscritorio(lista(ctlTipo, chaveTipo, QStringLiteral("Tipo"), {QStringLiteral("Acréscimo"), QStringLiteral("Produto")},
                             {QStringLiteral("A"), QStringLiteral("P")})));
    // Two conditions meet on this field: the product test from above, through comRegra, and the
    // head office's ownership, through doEscritorio. The type combo carries just the second, since
    // it is the one that opens or closes the product code.
    Campo cod = doEscritorio(comRegra(codigo(ctlProduto, chaveProduto, legendaProduto, kProduto, 9, grupo), produto));
    cod.limparAoClicar = true;
    cod.limparRecusado = true;
    m.add(cod);
    // With the type "A" the check ends at once, and a product code left from an earlier choice is
    // not examined. With "P", an empty code gives the caller's message and a code that is not
    // found gives the general one. The calls use order 54 for the delivery fee, 55 for the table
    // and 56 for the tab card.
    m.v.push_back({ordem, m.p.objeto, k(ctlProduto), [produto, kProd, faltando](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                       if (!produto(e))
                           return std::nullopt;
                       const QString c = e.valor(kProd);
                       // Emptiness is tested before the lookup so that a forgotten code gets the
                       // message that says which product is wanted, instead of being reported as
                       // not registered.
                       if (vazio(c))
                           return recusa(faltando);
                       // The code is looked up for the store being edited, not just for its form,
                       // so a product removed after it was chosen is caught at the next save.
                       if (!nomeDoCodigo(kProduto, e.loja(), c))
                           return recusa(kProdutoNaoCadastrado);
                       return std::nullopt;
                   }});
}

// A combo that must have a choice while its check box is checked.
void exigeEscolha(Montagem &m, int ordem, const char *controle, const char *marcaChave, const char *chave, const QString &mensagem)
{
    // Tests that something is stored, not that the stored code belongs to the combo's list.
    // Example: with CFG_MESAQTDECLI checked and CFG_MESAQTDECLIMOMENTO empty, the save stops with
    // the message; with the box unchecked the combo may stay empty.
    const QString km = k(marcaChave), kc = k(chave);
    m.v.push_back({ordem, m.p.objeto, k(controle), [km, kc, mensagem](const Edicao &e, const Contexto &) {
                       return e.marcado(km) && vazio(e.valor(kc)) ? recusa(mensagem) : std::nullopt;
                   }});
}

// An amount the save refuses when negative.
void naoNegativo(Montagem &m, int ordem, const char *controle, const char *chave, const QString &mensagem)
{
    // Zero is accepted: -1 is refused, 0 and 1 pass. The comparison is made on the number that
    // numero() reads from the text, and unlike exigeEscolha it depends on no check box.
    const QString kc = k(chave);
    m.v.push_back({ordem, m.p.objeto, k(controle), [kc, mensagem](const Edicao &e, const Contexto &) {
                       return numero(e.valor(kc)) < 0 ? recusa(mensagem) : std::nullopt;
                   }});
}

// "Não permitir exclusão de item": the head office owns it while it owns the store's configuration.
Campo naoPermitirExclusao(const char *controle, const char *chave, const QString &legenda = QStringLiteral("Não permitir exclusão de item"))
{
    // The caption has a default because the pages share it, except the table page, which passes a
    // slightly different wording.
    return daConfiguracao(marca(controle, chave, legenda));
}

// A text that goes to the printer: its accents are taken out as it is typed.
void semAcento(Montagem &m, const char *chave)
{
    // The text is written back only when stripping changes it. A text without accents causes no
    // write, so a second pass over the same value has nothing left to do. A null value is left as
    // it is instead of being replaced by a stripped string.
    const QString k0 = k(chave);
    m.regras.push_back([k0](Edicao &e, const QString &ch) {
        if (ch != k0)
            return;
        const QString v = e.valor(ch);
        if (!v.isNull() && Untfuncoes::TiraAcento(v) != v)
            e.definir(ch, Untfuncoes::TiraAcento(v));
    });
}

void balcao()
{
    Montagem m = nova("pgVdBalcao", QStringLiteral("Balcão"));
    // Children are enabled through sob() with the key of their parent, written again as a string.
    // The key has to match the parent's spelling exactly; nothing here ties the two together at
    // compile time.
    m.add({marca("ckbBALCTRLALEATORIO", "CFG_BALCTRLALEATORIO", QStringLiteral("Trabalhar com controle aleatório")),
           marca("ckbBALDESCTO", "CFG_BALDESCTO", kAceitarDesconto), marca("ckbBALGORJETA", "CFG_BALGORJETA", kAceitarGorjeta),
           marca("ckbBALAUTCANCITEM", "CFG_BALAUTCANCITEM", kAutCancItem),
           marca("chkCFG_BALCANCPOSVENDA", "CFG_BALCANCPOSVENDA", QStringLiteral("Permitir cancelamento pós-venda")),
           sob(marca("ckbBALAUTCANCCUP", "CFG_BALAUTCANCCUP", QStringLiteral("Solicitar autorização de gerente para cancelar pós-venda")),
               "CFG_BALCANCPOSVENDA"),
           sob(marca("ckbBALIMPRCANC", "CFG_BALIMPRCANC", QStringLiteral("Imprimir cancelamento")), "CFG_BALCANCPOSVENDA")});
    // Both children follow the parent to "N", so no authorisation or printing option stays checked
    // behind a disabled box. The delivery page has the same trio and leaves out these two calls on
    // purpose, as the comment there says.
    m.desmarcaJunto("CFG_BALCANCPOSVENDA", "CFG_BALAUTCANCCUP");
    m.desmarcaJunto("CFG_BALCANCPOSVENDA", "CFG_BALIMPRCANC");
    // Called between the two add() lists, so its four fields land after the cancellation options
    // and before the takeaway box. The two numbers are the order of the legend's and the type's
    // checks.
    informacaoAdicional(m, QStringLiteral("BAL"), "ckbBALPEGARINF", "edtBALINFLEGENDA", "cbxBALINFTIPO", "cbxBALINFNAONULO", 22, 28);
    // In the combos the captions and the stored codes are two lists matched by position, so a
    // choice must be inserted at the same place in both. In CFG_MOMESOLIDOCUFISCCLI the code "A"
    // means before the items are entered and "D" after the sale is finished.
    m.add({marca("chkCFG_BALVIAGEM", "CFG_BALVIAGEM", QStringLiteral("Identificar se o pedido é para viagem")),
           marca("ckbCFG_BALIDENTCLIAUTO", "CFG_BALIDENTCLIAUTO", kIdentCliente),
           sob(lista("cbxMomeSoliDocuFisc", "CFG_MOMESOLIDOCUFISCCLI",
                     QStringLiteral("Momento de solicitar CPF do Documento Fiscal (Conf. Exceto Bematech)"),
                     {QStringLiteral("Antes de lançar os itens da venda"), QStringLiteral("Após Finalização da venda")},
                     {QStringLiteral("A"), QStringLiteral("D")}),
               "CFG_BALIDENTCLIAUTO"),
           marca("ckbCFG_BALTRPPORLANCTO", "CFG_BALTRPPORLANCTO", kTrp),
           naoPermitirExclusao("ckbCFG_BALNAOPERMITIREXCITEM", "CFG_BALNAOPERMITIREXCITEM"),
           marca("ckbCFG_BALIDENTIFICARPAGER", "CFG_BALIDENTIFICARPAGER", QStringLiteral("Identificar pager na venda")),
           sob(marca("ckbCFG_BALPAGERIDENTOBRIG", "CFG_BALPAGERIDENTOBRIG", QStringLiteral("Identificação obrigatória de pager")),
               "CFG_BALIDENTIFICARPAGER"),
           marca("ckbBALPREVENDA", "CFG_BALPREVENDA", QStringLiteral("Trabalhar com pré-venda")),
           sob(lista("cbxBALPREVENDAIMPTRP", "CFG_BALPREVENDAIMPTRP", QStringLiteral("Momento de impressão de produto/envio de produto ao TRP"),
                     {QStringLiteral("APÓS A CONFIRMAÇÃO DA VENDA NO SISTEMA MENDRO"), QStringLiteral("NA PRÉ-VENDA")},
                     {QStringLiteral("D"), QStringLiteral("P")}),
               "CFG_BALPREVENDA"),
           marca("ckbCFG_BALPERMITIRSOMENTEIMPPREVENDA", "CFG_BALPERMITIRSOMENTEIMPPREVENDA",
                 QStringLiteral("Permitir somente importação de Pré-venda ")),
           marca("ckbCFG_BALDEPTOANTESTELAFINAL", "CFG_BALDEPTOANTESTELAFINAL", kProducaoAntes),
           marca("ckbCFG_BALDEPTOLANCTOITEM", "CFG_BALDEPTOLANCTOITEM", kProducaoLancto),
           marca("ckbBalcTrocItemVO", "CFG_BALTROCARPRODUTOVO",
                 QStringLiteral("Trabalhar com troca de item de Venda Orientada,  Composição, Mix X Produto Avulso e adição de item de venda "
                                "orientada sugestiva"))});
    // CFG_BALPREVENDA enables the combo through sob() and makes it required here. Both statements
    // must name the same key; otherwise the save could ask for a choice in a combo that is
    // disabled.
    exigeEscolha(m, 29, "cbxBALPREVENDAIMPTRP", "CFG_BALPREVENDA", "CFG_BALPREVENDAIMPTRP",
                 QStringLiteral("Preencha o campo MOMENTO DE IMPRESSÃO DE PRODUTO/ENVIO DE PRODUTO AO TRP."));
    m.registrar();
}

void delivery()
{
    Montagem m = nova("pgVdDelivery1", QStringLiteral("Delivery I"));
    const QString tempo = QStringLiteral("Tempo padrão do pedido");
    // The combo for printing the order check works the other way round from sob(): it is enabled
    // while direct closing is not checked. That is why it carries a function of its own instead of
    // a parent key.
    m.add({marca("ckbDELFECHDIRETO", "CFG_DELFECHDIRETO", QStringLiteral("Fechamento direto, isto é, sem passar pelo processo de expedição")),
           comRegra(lista("cbxCFG_DELMOMENTOIMPCNF", "CFG_DELMOMENTOIMPCNF", QStringLiteral("Imprimir conferência do pedido"),
                          {QStringLiteral("APÓS LANÇAMENTO DO PEDIDO"), QStringLiteral("APÓS EXPEDIÇÃO DO PEDIDO")},
                          {QStringLiteral("L"), QStringLiteral("E")}),
                    [](const Edicao &e) { return !e.marcado(QStringLiteral("CFG_DELFECHDIRETO")); }),
           marca("ckbDELDESCTO", "CFG_DELDESCTO", kAceitarDesconto), marca("ckbDELGORJETA", "CFG_DELGORJETA", kAceitarGorjeta),
           marca("ckbDELAUTALTERARTXENTR", "CFG_DELAUTALTERARTXENTR",
                 QStringLiteral("Solicitar aut. de gerente para alterar vlr. de tx. de entrega de pedido")),
           marca("ckbDELAUTCANCITEM", "CFG_DELAUTCANCITEM", kAutCancItem),
           daConfiguracao(marca("chkCFG_DELCANCPOSVENDA", "CFG_DELCANCPOSVENDA", QStringLiteral("Permitir cancelamento pós venda"))),
           // These two keep their values while disabled.
           sob(marca("ckbDELAUTCANCPED", "CFG_DELAUTCANCPED", kAutCancVenda), "CFG_DELCANCPOSVENDA"),
           sob(marca("ckbDELIMPRCANC", "CFG_DELIMPRCANC", QStringLiteral("Imprimir cancelamento")), "CFG_DELCANCPOSVENDA"),
           marca("ckbDELIMPRCANHOTOCONF", "CFG_DELIMPRCANHOTOCONF", QStringLiteral("Imprimir canhoto de conferência"))});
    // Checking direct closing sets the printing moment to "L", after the order is entered, since
    // such an order skips dispatch and the choice "E" would wait for a step that does not come.
    // The combo is disabled from then on. Unchecking the box enables it again but leaves "L"; an
    // earlier "E" is not restored.
    m.regras.push_back([](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_DELFECHDIRETO") && e.marcado(chave))
            e.definir(QStringLiteral("CFG_DELMOMENTOIMPCNF"), QStringLiteral("L"));
        // The additional fee is a percentage.
        if (chave == QLatin1String("CFG_DELPERCTXADICIONAL")) {
            // The value is corrected while it is edited, not refused at the save as the amounts
            // under naoNegativo are. For example, -5 becomes 0, 150 becomes 100, and 12 or 99 stay
            // as typed.
            const QString v = e.valor(chave);
            if (!vazio(v) && numero(v) < 0)
                e.definir(chave, QStringLiteral("0"));
            else if (numero(v) > 99)
                e.definir(chave, QStringLiteral("100"));
        }
    });
    informacaoAdicional(m, QStringLiteral("DEL"), "ckbDELPEGARINF", "edtDELINFLEGENDA", "cbxDELINFTIPO", "cbxDELINFNAONULO", 30, 31);
    // The list is empty here because the fees belong to the store. TaxasEntregaDaLoja supplies
    // captions and codes for a given store, starting with a "no suggestion" choice whose code is
    // "0".
    Campo sugestao = lista("cbx_TXE_CODIGO_SUGESTAO", "TXE_CODIGO_SUGESTAO", QStringLiteral("Taxa de entrega sugerida"), {});
    sugestao.listaDaLoja = TaxasEntregaDaLoja;
    // CFG_DELTIPOTAXA stores "T" for a direct fee, "R" for a fee by region and "B" for one by
    // neighbourhood. The percentage below it is enabled by CFG_DELTRABVLRTXADIC and is the field
    // that the limiting rule above watches, so its key must stay the same in both places.
    m.add({daConfiguracao(marca("ckbCFG_DELTRABAREAATUACAO", "CFG_DELTRABAREAATUACAO", QStringLiteral("Trabalhar por área de atuação"))),
           marca("ckbCFG_DELTAXAFIXA", "CFG_DELTAXAFIXA", QStringLiteral("Trabalhar com taxa de entrega fixa, ou seja, com apenas uma tx.")),
           lista("cbxCFG_DELTIPOTAXA", "CFG_DELTIPOTAXA", QStringLiteral("Tipo de taxa de entrega"),
                 {QStringLiteral("TRABALHAR COM TAXA DE ENTREGA DIRETA"), QStringLiteral("TRABALHAR COM TAXA DE ENTREGA POR REGIÃO"),
                  QStringLiteral("TRABALHAR COM TAXA DE ENTREGA POR BAIRRO")},
                 {QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("B")}),
           sugestao,
           marca("ckbCFG_DELTRABVLRTXADIC", "CFG_DELTRABVLRTXADIC", QStringLiteral("Trabalhar com taxa de entrega adicional por produto")),
           sob(dinheiro("ccyCFG_DELPERCTXADICIONAL", "CFG_DELPERCTXADICIONAL", QStringLiteral("Percentual da tx. entrega adicional por produto")),
               "CFG_DELTRABVLRTXADIC"),
           marca("ckbCFG_AUTDELTEMPOPEDIDO", "CFG_AUTDELTEMPOPEDIDO", QStringLiteral("Solicitar autorização de gerente para alterar tempo do pedido")),
           marca("ckbCFG_DELCANCJUSTIFICATIVA", "CFG_DELCANCJUSTIFICATIVA", QStringLiteral("Solicitar justificativa para cancelar pedido")),
           marca("ckbCFG_DELCANCEXPEDICAO", "CFG_DELCANCEXPEDICAO", QStringLiteral("Permitir o cancelamento da expedição do pedido")),
           sob(marca("ckbCFG_DELAUTCANCEXPEDICAO", "CFG_DELAUTCANCEXPEDICAO",
                     QStringLiteral("Solicitar autorização de gerente para cancelar a expedição do pedido")),
               "CFG_DELCANCEXPEDICAO"),
           marca("ckbCFG_DELDADOSCLIRELGERENCIAL", "CFG_DELDADOSCLIRELGERENCIAL",
                 QStringLiteral("Imprimir dados de cliente em relatório gerencial (impressora fiscal)")),
           marca("ckbCFG_DELTRPPORLANCTO", "CFG_DELTRPPORLANCTO", kTrp),
           naoPermitirExclusao("ckbCFG_DELNAOPERMITIREXCITEM", "CFG_DELNAOPERMITIREXCITEM"),
           marca("ckbCFG_DELPERMALTENTREGADOR", "CFG_DELPERMALTENTREGADOR",
                 QStringLiteral("Permitir fazer a alteração de entregador de pedido expedido")),
           sob(marca("ckbCFG_DELAUTGERALTENTREGADOR", "CFG_DELAUTGERALTENTREGADOR",
                     QStringLiteral("Solicitar aut. de gerente para fazer a alteração de entregador")),
               "CFG_DELPERMALTENTREGADOR"),
           limpoNaCarga(codigo("edtCodDelTempoProducao", "CFG_DELTEMPOPRODUCAO", QStringLiteral("Produção"), kTempoDelivery, 9, tempo)),
           limpoNaCarga(codigo("edtCodDelTempoEntrega", "CFG_DELTEMPOENTREGA", QStringLiteral("Entrega"), kTempoDelivery, 9, tempo))});
    m.registrar();

    Montagem m2 = nova("pgVdDelivery2", QStringLiteral("Delivery II"));
    taxaComoProduto(m2, "cbxCFG_DELTIPOTXENTREGA", "CFG_DELTIPOTXENTREGA", "cedCFG_DELPROCODTXENTREGA", "CFG_DELPROCODTXENTREGA",
                    QStringLiteral("Tx. Entrega"), QStringLiteral("Produtos para lançamento "),
                    QStringLiteral("Informe o código do produto para taxa de entrega."), 54);
    // The NFC-e box passes its own pair of values, "S" and "F", where the other boxes here rely on
    // the usual pair. A rule such as desmarcaJunto writes "N" and so would not fit this key.
    m2.add({marca("ckbCFG_DELMOMENTOGERACAONFCE", "CFG_DELMOMENTOGERACAONFCE", QStringLiteral("Gerar NFC-e na Expedição"), "S", "F"),
            marca("DBCheckBox1", "CFG_DELDEPTOANTESTELAFINAL", kProducaoAntes),
            lista("cbxCFG_MOMENTOIMPRESSAOCUPOMDELIVERY", "CFG_MOMENTOIMPRESSAOCUPOMDELIVERY", QStringLiteral("Momento de impressão do cupom"),
                  {QStringLiteral("No momento da venda"), QStringLiteral("Na expedição do pedido")}, {QStringLiteral("V"), QStringLiteral("E")}),
            marca("ckbCFG_DELIMPCUPDADOSCLI", "CFG_DELIMPCUPDADOSCLI", QStringLiteral("Imprimir cupom auxiliar com dados do cliente")),
            sob(marca("ckbCFG_DELIMPCONFRELGERENCIAL", "CFG_DELIMPCONFRELGERENCIAL", QStringLiteral("Impressora Fiscal")), "CFG_DELIMPCUPDADOSCLI"),
            sob(inteiro("speCFG_DELCONFERENCIANUMVIAS", "CFG_DELCONFERENCIANUMVIAS", QStringLiteral("Quantidade de vias do Cupom Auxiliar"), 0, 99),
                "CFG_DELIMPCUPDADOSCLI")});
    m2.registrar();
}

// The service-charge chain of the table and card pages: charging gates the question, which gates
// the change of the value, which gates its authorisation and the change at closing.
struct CadeiaTaxa
{
    // The keys in the order of the chain, filled by position. The struct keeps bare pointers,
    // which is sound because it is given string literals; a key built at run time would have to
    // outlive it.
    const char *cobrar, *perguntar, *alterar, *autorizar, *fechamento;
};

// Makes an enabling condition that holds when all the given boxes are checked. With an empty list
// it holds at once, as std::all_of does on an empty range.
std::function<bool(const Edicao &)> todas(std::vector<QString> chaves)
{
    // The keys are captured by value because the condition is evaluated each time the page needs
    // it, long after the braced list of the call is gone.
    return [chaves](const Edicao &e) {
        return std::all_of(chaves.begin(), chaves.end(), [&](const QString &c) { return e.marcado(c); });
    };
}

void mesa()
{
    Montagem m = nova("pgVdMesa1", QStringLiteral("Mesa I"));
    const CadeiaTaxa t{"CFG_TXSERV", "CFG_TXSERVPERG", "CFG_MESALTERARTXSERV", "CFG_MESAUTALTERARTXSERV", "CFG_MESALTERARTXSERVFECHATO"};
    // This legend depends on the first link of the chain alone, so it is open as soon as the
    // charge is on, whatever is answered to the other boxes.
    Campo legenda = sob(texto("edtCFG_MESLEGTXSERVICO", "CFG_MESLEGTXSERVICO", QStringLiteral("Descrição da Taxa de Serviço na Conferência de Mesa"), 30),
                        t.cobrar);
    Campo taxa = dinheiro("edtTaxaServ", "CFG_MESTAXASERVICO", QStringLiteral("Taxa de serviço (%)"));
    // Each link names every box above it, not just its direct parent, because unchecking an upper
    // box does not clear the lower ones. Suppose CFG_TXSERV is unchecked while CFG_TXSERVPERG and
    // CFG_MESALTERARTXSERV are still "S": the authorisation box is disabled because CFG_TXSERV is
    // in its list too. Testing the direct parent alone would leave it enabled.
    m.add({marca("cbxTXSERV", t.cobrar, QStringLiteral("Cobrar taxa de serviço")),
           comRegra(marca("ckbTXSERVPERG", t.perguntar, QStringLiteral("Fazer pergunta de confirmação de taxa de serviço")), todas({k(t.cobrar)})),
           comRegra(marca("ckbCFG_MESAALTERARTXSERV", t.alterar, QStringLiteral("Permitir alteração no valor da taxa de serviço")),
                    todas({k(t.cobrar), k(t.perguntar)})),
           comRegra(marca("ckbCFG_MESAUTALTERARTXSERV", t.autorizar, QStringLiteral("Solicitar aut. de gerente para alterar o valor da tx. de serviço")),
                    todas({k(t.cobrar), k(t.perguntar), k(t.alterar)})),
           comRegra(marca("ckbCFG_MESALTERARTXSERVFECHATO", t.fechamento, QStringLiteral("Alterar taxa serviço no fechamento da conta")),
                    todas({k(t.cobrar), k(t.perguntar), k(t.alterar)})),
           legenda, taxa, dinheiro("ccyVLRCOUVERT", "CFG_VLRCOUVERT", QStringLiteral("Valor do couvert")),
           dinheiro("ccyVLRESTACIONA", "CFG_VLRESTACIONA", QStringLiteral("Valor do estacionamento")),
           marca("ckbMESDESCTO", "CFG_MESDESCTO", kAceitarDesconto),
           sob(marca("ckbCFG_MESDESCTOFECHATOPARCIAL", "CFG_MESDESCTOFECHATOPARCIAL", QStringLiteral("Permitir desconto no fechamento parcial da mesa")),
               "CFG_MESDESCTO"),
           // Enabled only while both boxes are checked, whatever was clicked last: the form of the
           // partial-closing discount means nothing while that discount is not allowed, and what the
           // page shows stays the same after the store is loaded again.
           comRegra(lista("cbxCFG_MESVLRDESFECHATOPARCIAL", "CFG_MESVLRDESFECHATOPARCIAL", QStringLiteral("Forma de desconto no fechamento parcial da venda"),
                          {QStringLiteral("DESCONTO SOBRE TOTAL GERAL"), QStringLiteral("DESCONTO SOBRE TOTAL DE PRODUTO")},
                          {QStringLiteral("G"), QStringLiteral("P")}),
                    todas({k("CFG_MESDESCTO"), k("CFG_MESDESCTOFECHATOPARCIAL")})),
           sob(lista("cbxCFG_MESVLRDESCTOFECHATO", "CFG_MESVLRDESCTOFECHATO", QStringLiteral("Forma de desconto no fechamento da venda"),
                     {QStringLiteral("DESCONTO SOBRE TOTAL GERAL"), QStringLiteral("DESCONTO SOBRE TOTAL DE PRODUTO")},
                     {QStringLiteral("G"), QStringLiteral("P")}),
               "CFG_MESDESCTO"),
           marca("ckbMESAQTDECLI", "CFG_MESAQTDECLI", QStringLiteral("Receber informação de quantidade de cliente")),
           sob(lista("cbxMESAQTDECLIMOMENTO", "CFG_MESAQTDECLIMOMENTO", QStringLiteral("Momento de receber informação de quantidade de cliente"),
                     {QStringLiteral("INÍCIO (ABERTURA DE MESA)"), QStringLiteral("FINAL (CONFERÊNCIA DE MESA)")},
                     {QStringLiteral("I"), QStringLiteral("F")}),
               "CFG_MESAQTDECLI"),
           marca("ckbCFG_MESAREA", "CFG_MESAREA", QStringLiteral("Identificar a área da mesa"))});
    // Built apart from the list so that its help text can be set, then added first in the next
    // one, which keeps it right below CFG_MESAREA, the box that enables it.
    Campo expandida = sob(marca("ckbCFG_MESAREAEXPANDIDA", "CFG_MESAREAEXPANDIDA", QStringLiteral("Área expandida")), "CFG_MESAREA");
    expandida.ajuda = QStringLiteral("Indica se irá trabalhar com área expandida, por exemplo, para identificar a pessoa na mesa.");
    m.add({expandida, marca("ckbPAGTOIND", "CFG_PAGTOIND", QStringLiteral("Pagamento individual (\"racha mesa\")")),
           marca("ckbMESAUTCANCMESA", "CFG_MESAUTCANCMESA", kAutCancVenda), marca("ckbMESAUTCANCITEM", "CFG_MESAUTCANCITEM", kAutCancItem),
           marca("ckbMESIMPRCANCMESA", "CFG_MESIMPRCANCMESA", QStringLiteral("Imprimir cancelamento de venda")),
           marca("ckbMESIMPRCANCITEM", "CFG_MESIMPRCANCITEM", QStringLiteral("Imprimir cancelamento de item")),
           marca("ckbAUTESTCREDITO", "CFG_AUTESTCREDITO", QStringLiteral("Solicitar autorização de gerente para estornar crédito")),
           marca("cbxCFG_MESGARCOM", "CFG_MESGARCOM", QStringLiteral("Informar o garçom")),
           marca("ckbMESGORJETA", "CFG_MESGORJETA", kAceitarGorjeta),
           marca("ckbCFG_MESIMPRIMIRCUPNFFECHATO", "CFG_MESIMPRIMIRCUPNFFECHATO", QStringLiteral("Imprimir cupom após fechamento da conta")),
           marca("ckbCFG_MESIDENTCLIAUTO", "CFG_MESIDENTCLIAUTO", kIdentCliente),
           marca("ckbCFG_MESAUTREABREMESA", "CFG_MESAUTREABREMESA", QStringLiteral("Solicitar autorização de gerente para reabertura de mesa")),
           marca("ckbCFG_MESPOSICAOCLI", "CFG_MESPOSICAOCLI", QStringLiteral("Identificar a posição do cliente na mesa")),
           marca("ckbCFG_MESGARCONFERENCIA", "CFG_MESGARCONFERENCIA", QStringLiteral("Identificar o garçom que solicitou a conferência de mesa")),
           marca("ckbCFG_MESTRPPORLANCTO", "CFG_MESTRPPORLANCTO", kTrp),
           marca("ckbCFG_MESPERGIMPCONFERENCIA", "CFG_MESPERGIMPCONFERENCIA", QStringLiteral("Fazer pergunta de confirmação de impressão de conferência ")),
           naoPermitirExclusao("ckbCFG_MESNAOPERMITIREXCITEM", "CFG_MESNAOPERMITIREXCITEM", QStringLiteral("Não permitir a exclusão de item")),
           marca("ckbCFG_MESAUTGERTRANSF", "CFG_MESAUTGERTRANSF", QStringLiteral("Solicitar autorização de gerente para transferência de mesa."))});
    // Only the change of the value takes its dependants along when unchecked.
    m.desmarcaJunto(t.alterar, t.autorizar);
    m.desmarcaJunto(t.alterar, t.fechamento);
    // The legend is printed on the table's check, so it goes through the accent rule. The key must
    // be the legend's own, since the rule ignores changes of other keys.
    semAcento(m, "CFG_MESLEGTXSERVICO");
    // Shares its message with check 33 of the tab card, which asks the same question with other
    // captions for the same codes "I" and "F".
    exigeEscolha(m, 32, "cbxMESAQTDECLIMOMENTO", "CFG_MESAQTDECLI", "CFG_MESAQTDECLIMOMENTO", kMomentoQtdeCli);
    naoNegativo(m, 34, "ccyVLRCOUVERT", "CFG_VLRCOUVERT", QStringLiteral("VALOR DE COUVERT INVÁLIDO."));
    naoNegativo(m, 35, "ccyVLRESTACIONA", "CFG_VLRESTACIONA", QStringLiteral("VALOR DE ESTACIONAMENTO."));
    m.v.push_back(checagem(36, "pgVdMesa1", "edtCFG_MESLEGTXSERVICO", [](const Edicao &e, const Contexto &) {
        return vazio(e.valor(QStringLiteral("CFG_MESLEGTXSERVICO")))
                   ? recusa(QStringLiteral("Descrição da TAXA DE SERVIÇO NA CONFERÊNCIA DE MESA deve ser preenchida. "))
                   : std::nullopt;
    }));
    // A rate of zero is no service charge: the box is unchecked for that.
    m.v.push_back(checagem(65, "pgVdMesa1", "edtTaxaServ", [](const Edicao &e, const Contexto &) {
        // An empty rate passes and a typed 0 is refused. The emptiness test is needed because the
        // two cases are to be told apart before the text is turned into a number. The control is
        // called edtTaxaServ although the key is CFG_MESTAXASERVICO; a check has to name the
        // control as the field does.
        const QString v = e.valor(QStringLiteral("CFG_MESTAXASERVICO"));
        return !vazio(v) && numero(v) == 0 ? recusa(QStringLiteral("Valor da taxa de serviço deve ser maior que zero.")) : std::nullopt;
    }));
    m.registrar();

    Montagem m2 = nova("pgVdMesa2", QStringLiteral("Mesa II"));
    // Captioned "Tx. Serviço", as on the tab-card page: the code is the table's service-charge
    // product, and a caption naming the delivery fee would send the user to the wrong setting.
    taxaComoProduto(m2, "cbxCFG_MESTIPOTXSERVICO", "CFG_MESTIPOTXSERVICO", "cedCFG_MESPROCODTXSERVICO", "CFG_MESPROCODTXSERVICO",
                    QStringLiteral("Tx. Serviço"), QStringLiteral("Produtos para lançamento "), kTaxaServico, 55);
    // The minutes are a text field, not an inteiro, so nothing in its kind limits it to digits.
    // The rule below does that while the user types.
    Campo minutos = sob(texto("dbeTEMPMESAOCIOMAPAMESA", "CFG_TEMPMESAOCIOMAPAMESA", QStringLiteral("Minutos para considerar a mesa ociosa"), 4),
                        "CFG_EXIBMESAOCIOMAPAMESA");
    m2.add({marca("ckbCFG_CONFIRMAFECHAMENTOPARCIAL", "CFG_CONFIRMAFECHAMENTOPARCIAL",
                  QStringLiteral("Solicitar confirmação no fechamento parcial da mesa.")),
            marca("ckbEXIBMESADISPMAPAMESA", "CFG_EXIBMESADISPMAPAMESA", QStringLiteral("Exibir mesas disponíveis no mapa de mesa")),
            marca("ckbEXIBMESAOCIOMAPAMESA", "CFG_EXIBMESAOCIOMAPAMESA", QStringLiteral("Exibir informação de mesas ociosas no mapa de mesa")),
            minutos, marca("ckb_CFG_MESAINFOJUSTCANC", "CFG_MESAINFOJUSTCANC", QStringLiteral("Informar a justificativa de cancelamento"))});
    // Digits only.
    m2.regras.push_back([](Edicao &e, const QString &chave) {
        // Example: "1a5" becomes "15", and "-5" becomes "5", so neither a sign nor a decimal
        // separator survives. The filter works on a copy, and the field is written just when the
        // copy differs; digits alone pass through without a write.
        if (chave == QLatin1String("CFG_TEMPMESAOCIOMAPAMESA")) {
            QString v = e.valor(chave);
            v.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            if (v != e.valor(chave))
                e.definir(chave, v);
        }
    });
    // Applies while the idle tables are shown on the map. With that box unchecked the minutes have
    // no effect on the save, in line with the field being disabled.
    m2.v.push_back(checagem(64, "pgVdMesa2", "dbeTEMPMESAOCIOMAPAMESA", [](const Edicao &e, const Contexto &) {
        return e.marcado(QStringLiteral("CFG_EXIBMESAOCIOMAPAMESA")) && e.valor(QStringLiteral("CFG_TEMPMESAOCIOMAPAMESA")) == QLatin1String("0")
                   ? recusa(QStringLiteral("O tempo para considerar mesa ociosa deve ser maior que 0."))
                   : std::nullopt;
    }));
    m2.registrar();
}

// Two numbers of a range, both above zero and in order, while the box is checked; unchecking clears them.
void faixa(Montagem &m, int ordem, const char *ctlMarca, const char *chaveMarca, const QString &legenda, const char *ctlIni, const char *chaveIni,
           const char *ctlFim, const char *chaveFim, const QString &grupo, const QString &zero, const QString &ordemErrada)
{
    // The fields accept 0 and the save check does not. A user can thus pass through 0 while
    // editing and is stopped only when saving with the box checked. The three fields share the
    // group caption, which keeps them together on the page.
    m.add({marca(ctlMarca, chaveMarca, legenda, grupo), sob(inteiro(ctlIni, chaveIni, QStringLiteral("Inicial"), 0, 999999999, grupo), chaveMarca),
           sob(inteiro(ctlFim, chaveFim, QStringLiteral("Final"), 0, 999999999, grupo), chaveMarca)});
    // Besides the keys, the names of both controls are kept, because one check covers two fields
    // and the refusal has to say which of them to correct.
    const QString km = k(chaveMarca), ki = k(chaveIni), kf = k(chaveFim), ci = k(ctlIni), cf = k(ctlFim);
    m.regras.push_back([km, ki, kf](Edicao &e, const QString &chave) {
        if (chave == km && !e.marcado(km)) {
            e.definir(ki, QString(QLatin1String("")));
            e.definir(kf, QString(QLatin1String("")));
        }
    });
    // [=] copies what the function uses, including the two messages. They arrive as references to
    // the caller's temporaries, so capturing them by reference would leave the check with dangling
    // ones.
    m.v.push_back({ordem, m.p.objeto, ci, [=](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                       if (!e.marcado(km))
                           return std::nullopt;
                       // The ends are compared as numbers; as text, "9" would sort after "10" and
                       // a valid range would be refused. Traced: 0 to 5 is refused at the initial
                       // field, 10 to 5 at the final field, and 5 to 5 passes, a range of one
                       // value.
                       const double i = numero(e.valor(ki)), f = numero(e.valor(kf));
                       // Tested before the order of the ends, so a range with an end still at zero
                       // gets the message about zero and not the one about the order.
                       if (i <= 0 || f <= 0)
                           return recusa(zero, ci);
                       if (i > f)
                           return recusa(ordemErrada, cf);
                       return std::nullopt;
                   }});
}

void cartao()
{
    Montagem m = nova("pgVdCartao1", QStringLiteral("Cartão I"));
    // Early opening and immediate closing exclude each other. The condition is named because two
    // fields use it: the early opening itself, and the link of card to client, which also needs
    // CFG_CARABERANTECIPADA checked. Testing that box alone would not do, since it keeps its value
    // when immediate closing disables it.
    auto antecipada = [](const Edicao &e) { return !e.marcado(QStringLiteral("CFG_CARFECHIMEDIATO")); };
    // The question about the minimum consumption is enabled by an amount instead of a box:
    // CFG_CARVLRCONSUMA at 0 disables it, at 10 enables it. sob() cannot express that, hence the
    // function of its own.
    m.add({marca("ckbCARFECHIMEDIATO", "CFG_CARFECHIMEDIATO", QStringLiteral("Fechamento imediato")),
           comRegra(marca("ckbCFG_CARABERANTECIPADA", "CFG_CARABERANTECIPADA", QStringLiteral("Trabalhar com abertura antecipada de cartão")), antecipada),
           comRegra(marca("ckbCFG_CARCLIRELACANTECIPADA", "CFG_CARCLIRELACANTECIPADA", QStringLiteral("Associar cartão a cliente para abertura antecipada")),
                    [antecipada](const Edicao &e) { return antecipada(e) && e.marcado(QStringLiteral("CFG_CARABERANTECIPADA")); }),
           dinheiro("ccyCARVLRCONSUMA", "CFG_CARVLRCONSUMA", QStringLiteral("Valor da consumação")),
           comRegra(marca("ckbCARCONSUMAPERG", "CFG_CARCONSUMAPERG", QStringLiteral("Fazer pergunta de consumação")),
                    [](const Edicao &e) { return numero(e.valor(QStringLiteral("CFG_CARVLRCONSUMA"))) > 0; }),
           dinheiro("ccyCARVLRMESA", "CFG_CARVLRMESA", QStringLiteral("Valor da mesa")),
           marca("ckbCARGARCOM", "CFG_CARGARCOM", QStringLiteral("Informar o garçom")),
           marca("ckbCARPORTARIA", "CFG_CARPORTARIA", QStringLiteral("Cobrar portaria")),
           marca("ckbCARIMPRCANCCARTAO", "CFG_CARIMPRCANCCARTAO", QStringLiteral("Imprimir cancelamento de venda")),
           marca("ckbCARIMPRCANCITEM", "CFG_CARIMPRCANCITEM", QStringLiteral("Imprimir cancelamento de item")),
           marca("ckbCARAUTCANCITEM", "CFG_CARAUTCANCITEM", kAutCancItem), marca("ckbCARAUTCANCCART", "CFG_CARAUTCANCCART", kAutCancVenda),
           marca("ckbCARDESCTO", "CFG_CARDESCTO", kAceitarDesconto),
           marca("ckbCARAUTDESATCART", "CFG_CARAUTDESATCART", QStringLiteral("Solicitar autorização de gerente para inativar cartão")),
           marca("ckbCARAUTATIVCART", "CFG_CARAUTATIVCART", QStringLiteral("Solicitar autorização de gerente para ativar cartão")),
           marca("ckbCARGORJETA", "CFG_CARGORJETA", kAceitarGorjeta),
           marca("ckbCFG_CARPERGIMPCUPOM", "CFG_CARPERGIMPCUPOM", QStringLiteral("Fazer pergunta de confirmação de impressão de cupom")),
           marca("ckbCARNUMSEQUENCIAL", "CFG_CARNUMSEQUENCIAL", QStringLiteral("Sugerir número seqüêncial de cartão")),
           marca("ckbCFG_CARIDENTCLIAUTO", "CFG_CARIDENTCLIAUTO", kIdentCliente)});
    // The check is tied to the control ccyCARVLRCONSUMA, whose name lacks the CFG_ of its key.
    // Control and key are passed separately for that reason; neither can be derived from the
    // other.
    naoNegativo(m, 37, "ccyCARVLRCONSUMA", "CFG_CARVLRCONSUMA", QStringLiteral("VALOR DE CONSUMAÇÃO INVÁLIDO."));
    naoNegativo(m, 38, "ccyCARVLRMESA", "CFG_CARVLRMESA", QStringLiteral("VALOR DE MESA INVÁLIDO."));
    // The last control here starts with "ckb" where the counter and delivery pages have "cbx", one
    // of the differences that make the control names parameters while the keys come from the
    // prefix.
    informacaoAdicional(m, QStringLiteral("CAR"), "ckbCARPEGARINF", "edtCARINFLEGENDA", "cbxCARINFTIPO", "ckbCARINFNAONULO", 39, 40);
    // The caption about blocked clients contains a line break, so it takes two lines on the page.
    // Its box depends on CFG_CARCLIRELACCAR, the link between card and client, and not on the
    // similar early-opening link further up.
    m.add({marca("ckbCFG_CARABERTURAUNICA", "CFG_CARABERTURAUNICA", QStringLiteral("Trabalhar com apenas uma abertura de cartão por dia")),
           marca("ckbCFG_CARINTERVALO", "CFG_CARINTERVALO", QStringLiteral("Informar diariamente intervalo de cartões válidos")),
           fecharZerado(),
           marca("ckbCFG_CARCATRACA", "CFG_CARCATRACA", QStringLiteral("Trabalhar com bloqueio e liberação de catraca eletrônica")),
           marca("ckbCFG_CARCLIRELACCAR", "CFG_CARCLIRELACCAR", QStringLiteral("Associar cartão a cliente para transferência de conta cliente")),
           sob(marca("ckbCFG_CARTRANSFCLIBLOQUEADO", "CFG_CARTRANSFCLIBLOQUEADO",
                     QStringLiteral("Na transferência para conta cliente, não permitir a seleção\nde outro cliente quando o cliente associado ao "
                                    "cartão estiver bloqueado")),
               "CFG_CARCLIRELACCAR"),
           marca("ckbCFG_CARDIGITOVERIFICADOR", "CFG_CARDIGITOVERIFICADOR", QStringLiteral("Trabalhar com dígito verificador no número do cartão")),
           naoPermitirExclusao("ckbCFG_CARNAOPERMITIREXCITEM", "CFG_CARNAOPERMITIREXCITEM"),
           marca("ckbCFG_CARIDENTCLIVENDA", "CFG_CARIDENTCLIVENDA", QStringLiteral("Identificar cliente na venda")),
           sob(marca("ckbCFG_CARIDENTCLIOBRIG", "CFG_CARIDENTCLIOBRIG", QStringLiteral("Identificação obrigatória")), "CFG_CARIDENTCLIVENDA"),
           marca("cbkCFG_CARDEPTOLANCTOITEM", "CFG_CARDEPTOLANCTOITEM", kProducaoLancto)});
    m.registrar();

    Montagem m2 = nova("pgVdCartao2", QStringLiteral("Cartão II"));
    const QString fiscais = QStringLiteral("Produtos para lançamento na impressora fiscal");
    // The tab card's own keys for the same chain as on the table page. The conditions below are
    // built from them in the same way, with every upper box listed.
    const CadeiaTaxa t{"CFG_CARTXSERV", "CFG_CARTXSERVPERG", "CFG_CARALTERARTXSERV", "CFG_CARAUTALTERARTXSERV", "CFG_CARALTERARTXSERVFECHATO"};
    m2.add({codigo("cedCARPROCODPORTARIA", "CFG_CARPROCODPORTARIA", QStringLiteral("Portaria"), kProduto, 9, fiscais),
            codigo("cedCARPROCODVLRMESA", "CFG_CARPROCODVLRMESA", QStringLiteral("Valor da mesa"), kProduto, 9, fiscais),
            codigo("cedCARPROCODCONSUMACAO", "CFG_CARPROCODCONSUMACAO", QStringLiteral("Consumação"), kProduto, 9, fiscais),
            marca("ckbCFG_CARTXSERV", t.cobrar, QStringLiteral("Cobrar taxa de serviço")),
            comRegra(marca("ckbCFG_CARTXSERVPERG", t.perguntar, QStringLiteral("Fazer pergunta de confirmação de taxa de serviço")), todas({k(t.cobrar)})),
            comRegra(marca("ckbCFG_CARALTERARTXSERV", t.alterar, QStringLiteral("Permitir alteração no valor da taxa de serviço")),
                     todas({k(t.cobrar), k(t.perguntar)})),
            comRegra(marca("ckbCFG_CARAUTALTERARTXSERV", t.autorizar, QStringLiteral("Solicitar aut. de gerente para alterar o valor da tx. de serviço")),
                     todas({k(t.cobrar), k(t.perguntar), k(t.alterar)})),
            comRegra(marca("ckbCFG_CARALTERARTXSERVFECHATO", t.fechamento, QStringLiteral("Alterar taxa serviço no fechamento da conta")),
                     todas({k(t.cobrar), k(t.perguntar), k(t.alterar)})),
            sob(texto("edtCFG_CARLEGTXSERVICO", "CFG_CARLEGTXSERVICO", QStringLiteral("Descrição da Taxa de Serviço na Conferência de Cartão"), 30),
                t.cobrar)});
    // On the card page only the authorisation is unchecked with the change of the value.
    m2.desmarcaJunto(t.alterar, t.autorizar);
    semAcento(m2, "CFG_CARLEGTXSERVICO");
    // Added after the chain, so the type and product of the charge follow its boxes. They are not
    // bound to CFG_CARTXSERV: the product is enabled by the type "P" alone, and check 56 looks at
    // nothing else.
    taxaComoProduto(m2, "cbxCFG_CARTIPOTXSERVICO", "CFG_CARTIPOTXSERVICO", "cedCFG_CARPROCODTXSERVICO", "CFG_CARPROCODTXSERVICO",
                    QStringLiteral("Tx. Serviço"), QStringLiteral("Produto para lançamento"), kTaxaServico, 56);
    // CFG_CARAREA opens two fields, the legend and its type, and the type is the one list that
    // stores "A" for alphanumeric. Checks 41 and 42 below make both fields required while the box
    // is checked.
    m2.add({dinheiro("edtCFG_CARVLRCOUVERT", "CFG_CARVLRCOUVERT", QStringLiteral("Valor do couvert")),
            dinheiro("edtCFG_CARVLRESTACIONA", "CFG_CARVLRESTACIONA", QStringLiteral("Valor do estacionamento")),
            marca("ckbCFG_CARAREA", "CFG_CARAREA", QStringLiteral("Identificar área do cartão")),
            sob(texto("edtCFG_CARAREALEGENDA", "CFG_CARAREALEGENDA", QStringLiteral("Legenda"), 20), "CFG_CARAREA"),
            sob(legendaTipo("cbxCFG_CARAREATIPO", "CFG_CARAREATIPO", "A"), "CFG_CARAREA"),
            marca("cKBCFG_CARQTDECLI", "CFG_CARQTDECLI", QStringLiteral("Receber informação de quantidade de cliente")),
            sob(lista("cbxCFG_CARQTDECLIMOMENTO", "CFG_CARQTDECLIMOMENTO", QStringLiteral("Momento de receber informação de quantidade de cliente"),
                      {QStringLiteral("INÍCIO (ESCOLHA DO CARTÃO)"), QStringLiteral("FINAL (FINALIZAÇÃO)")}, {QStringLiteral("I"), QStringLiteral("F")}),
                "CFG_CARQTDECLI")});
    exigeEscolha(m2, 33, "cbxCFG_CARQTDECLIMOMENTO", "CFG_CARQTDECLI", "CFG_CARQTDECLIMOMENTO", kMomentoQtdeCli);
    m2.v.push_back(checagem(41, "pgVdCartao2", "edtCFG_CARAREALEGENDA", [](const Edicao &e, const Contexto &) {
        return e.marcado(QStringLiteral("CFG_CARAREA")) && vazio(e.valor(QStringLiteral("CFG_CARAREALEGENDA"))) ? recusa(kLegenda) : std::nullopt;
    }));
    exigeEscolha(m2, 42, "cbxCFG_CARAREATIPO", "CFG_CARAREA", "CFG_CARAREATIPO", kTipoLegenda);
    // One group caption for the two ways of validating a card number, by range and by count of
    // digits. No rule here links the two boxes, so both may be checked, and then each range has to
    // be valid on its own.
    const QString validar = QStringLiteral("Validar número de cartão ");
    faixa(m2, 58, "ckbCFG_CARVALNUMPORINTERVALO", "CFG_CARVALNUMPORINTERVALO", QStringLiteral("Por intervalo de numeração"), "cedCFG_CARVALNUMPORINTINI",
          "CFG_CARVALNUMPORINTINI", "cedCFG_CARVALNUMPORINTFIM", "CFG_CARVALNUMPORINTFIM", validar,
          QStringLiteral("Favor informar intervalo de numeração inicial e final maior que ZERO."),
          QStringLiteral("Favor informar intervalo final maior ou igual ao intervalo inicial."));
    // The same helper, with the ends counting digits: 4 to 6 would describe numbers of four, five
    // or six digits. Its refusals speak of digits, which is why the messages are parameters of
    // faixa.
    faixa(m2, 59, "ckbCFG_CARVALNUMPORINTQTDEDIGITO", "CFG_CARVALNUMPORINTQTDEDIGITO", QStringLiteral("Por quantidade de dígitos"),
          "cedCFG_CARVALNUMPORQTDDIGINI", "CFG_CARVALNUMPORQTDDIGINI", "cedCFG_CARVALNUMPORQTDDIGFIM", "CFG_CARVALNUMPORQTDDIGFIM", validar,
          QStringLiteral("Favor informar quantidade de dígitos inicial e final maior que ZERO."),
          QStringLiteral("Favor informar quantidade de dígitos final maior ou igual a quantidade de dígitos inicial."));
    const QString caixas = QStringLiteral("Caixa(s)");
    // Prepared here but added last, after the box that enables it and the server's address, so
    // that the group reads in the order in which it is filled in. Its choices come per store from
    // FinalizadoresDaLoja, hence the empty lists.
    Campo finalizador = sob(lista("cbxCFG_CARFINAPADRAOTERMINAL", "CFG_CARFINAPADRAOTERMINAL", QStringLiteral("Finalizador Padrão da Venda Cartão"), {},
                                  {}, caixas),
                            "CFG_CARTRABSERVIDORCAIXA");
    finalizador.listaDaLoja = FinalizadoresDaLoja;
    m2.add({marca("ckbCFG_CARJUNCAOENTRARFECHATO", "CFG_CARJUNCAOENTRARFECHATO", QStringLiteral("Ao juntar cartão entrar em modo de fechamento de conta")),
            marca("ckbCFG_CARTRPPORLANCTO", "CFG_CARTRPPORLANCTO", kTrp),
            marca("ckbCFG_CARIMPRELCARTOESABERTOSAUTO", "CFG_CARIMPRELCARTOESABERTOSAUTO",
                  QStringLiteral("Imprimir automaticamente o relatório de cartões abertos"))});
    m2.add(comHabilitarAlteracao("btnHabAlteracaoCaixa", marca("ckbCFG_CARTRABSERVIDORCAIXA", "CFG_CARTRABSERVIDORCAIXA",
                                                                QStringLiteral("Trabalhar com CAIXA(S) em outro servidor"), caixas)));
    m2.add({sob(texto("edtCFG_CARENDSERVIDORCAIXA", "CFG_CARENDSERVIDORCAIXA", QStringLiteral("Servidor (IP ou nome)"), 100, caixas),
                "CFG_CARTRABSERVIDORCAIXA"),
            finalizador});
    m2.registrar();

    Montagem m3 = nova("pgVdCartao3", QStringLiteral("Cartão III"));
    // The page has a single field and neither rules nor checks, so registrar() leaves its change
    // handler unset.
    m3.add(marca("DBCheckBox2", "CFG_CARDEPTOANTESTELAFINAL", kProducaoAntes));
    m3.registrar();
}

// Series letters and digits, in capitals.
QString serie(const QString &v)
{
    // Capitals come first because the filter keeps A to Z only: "a-1" becomes "A-1" and then "A1".
    // Filtering first would drop the small "a" and leave "1". An accented letter stays outside the
    // range even as a capital and is removed. Applying the function to its own result changes
    // nothing.
    QString s = v.toUpper();
    s.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
    return s;
}

void manual()
{
    Montagem m = nova("pgVdManual", QStringLiteral("NF Manual"));
    const QString sugestao = QStringLiteral("Sugestão para NF. manual");
    m.add({texto("edtCFG_MANSERIE", "CFG_MANSERIE", QStringLiteral("Série"), 3, sugestao),
           texto("edtCFG_MANSUBSERIE", "CFG_MANSUBSERIE", QStringLiteral("Subsérie"), 3, sugestao),
           marca("ckbCFG_MANAUTCANCNOTA", "CFG_MANAUTCANCNOTA", kAutCancVenda),
           marca("ckbCFG_MANAUTCANCITEM", "CFG_MANAUTCANCITEM", QStringLiteral("Solicitar autorização de gerente para cancelar item da venda")),
           marca("ckbCFG_MANDESCTO", "CFG_MANDESCTO", kAceitarDesconto), marca("ckbCFG_MANGORJETA", "CFG_MANGORJETA", kAceitarGorjeta),
           marca("ckbCFG_MANFECHARZERADA", "CFG_MANFECHARZERADA", QStringLiteral("Permitir fechar nota com valor zerado vinculada a Cupom Fiscal")),
           texto("edtCFG_MANCODCONTA", "CFG_MANCODCONTA", QStringLiteral("Código da Conta Analítica Contábil  à ser debitada / creditada"), 30)});
    // Series and subseries share one rule. It writes back only when serie() gives another text, so
    // a value already in its final form causes no further change, and a null value remains null.
    m.regras.push_back([](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_MANSERIE") || chave == QLatin1String("CFG_MANSUBSERIE")) {
            const QString v = e.valor(chave);
            if (!v.isNull() && serie(v) != v)
                e.definir(chave, serie(v));
        }
    });
    m.registrar();
}

// The three orderings of the touch page store the same codes, "C", "D" and "P", so they are built
// in one place. Each caller adds its own condition around the field.
Campo ordem(const char *controle, const char *chave, const QString &legenda)
{
    return lista(controle, chave, legenda,
                 {QStringLiteral("Ordenado por Código"), QStringLiteral("Ordenado por Descrição"), QStringLiteral("Ordenado por Prioridade")},
                 {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("P")});
}

void touchMobile()
{
    Montagem m = nova("pgTouchMobile", QStringLiteral("Touch Screen / Mobile"));
    const QString garcom = QStringLiteral("Terminal Lançamento Garçom");
    const QString mobile = QStringLiteral("Mendro Mobile");
    const QString metas = QStringLiteral("Resultados de Metas");
    // A comparison with one exact value, neither trimmed nor folded to capitals: whatever differs
    // from "S", an empty value included, leaves the orderings editable in the store.
    const auto vendaOrientadaLocal = [](const Edicao &e) { return e.valor(QStringLiteral("CFG_SINCVO")) != QLatin1String("S"); };
    // The edited values play no part in this condition, so the parameter is unnamed. lojaNFCe() is
    // asked each time the condition is evaluated, not once while the page is built, when its
    // answer could still be out of date.
    const auto emiteNFCe = [](const Edicao &) { return lojaNFCe(); };
    // The last argument places a field in a group: the waiter's terminal, the mobile or the goal
    // results. Some captions occur twice, such as closing a table sale; the group and the key tell
    // them apart, CFG_TLGFECHARMESA for the terminal and CFG_PDAMESAFECHAR for the mobile.
    m.add({marca("ckbCFG_TLGFECHARMESA", "CFG_TLGFECHARMESA", QStringLiteral("Permitir o fechamento da venda mesa"), garcom),
           marca("ckbCFG_TLGEMITECONFERENCIA", "CFG_TLGEMITECONFERENCIA", QStringLiteral("Permitir emitir a conferência da venda cartão"), garcom),
           marca("ckbCFG_TLGTRANSFERIRMESA", "CFG_TLGTRANSFERIRMESA", QStringLiteral("Permitir transferência de mesa"), garcom),
           marca("ckbCFG_TLGPERMEXCITEMLANCADOANT", "CFG_TLGPERMEXCITEMLANCADOANT", QStringLiteral("Permitir exclusão de item lançado anteriormente"),
                 garcom),
           sob(marca("ckbCFG_TLGAUTGEREXCITEMLANCADOANT", "CFG_TLGAUTGEREXCITEMLANCADOANT",
                     QStringLiteral("Solicitar autorização de gerente para exclusão de item lançado ant."), garcom),
               "CFG_TLGPERMEXCITEMLANCADOANT"),
           zeroNaCarga(codigo("cedCFG_PDVCONFPDA", "CFG_PDVCONFPDA", QStringLiteral("Assumir configuração do PDV"), kPdv, 4, mobile)),
           marca("ckbCFG_PREVDIDENTCLIAUTO", "CFG_PREVDIDENTCLIAUTO", kIdentCliente, mobile),
           marca("ckbCFG_PDAMESAFECHAR", "CFG_PDAMESAFECHAR", QStringLiteral("Permitir o fechamento da venda mesa"), mobile),
           marca("ckbCFG_PDAMESATRANSF", "CFG_PDAMESATRANSF", QStringLiteral("Permitir transferência de Mesa"), mobile),
           marca("ckbCFG_PREVDCTRLALEAT", "CFG_PREVDCTRLALEAT", QStringLiteral("Trabalhar com controle aleatório na pré-venda"), mobile),
           marca("ckbCFG_GRUPOTOUCH", "CFG_GRUPOTOUCH", QStringLiteral("Trabalhar com grupo específico para touch e suas configurações")),
           marca("ckbCFG_GRUPOTOUCHMULTINIVEL", "CFG_GRUPOTOUCHMULTINIVEL", QStringLiteral("Trabalhar com multiplos níveis de venda orientada")),
           // The touch orderings come with the head office's guided sale when CFG_SINCVO is exactly "S".
           comRegra(ordem("cbxCFG_TOUCH_ORDEMGRUPO", "CFG_TOUCH_ORDEMGRUPO", QStringLiteral("Ordem dos grupos")), vendaOrientadaLocal),
           comRegra(ordem("cbxCFG_TOUCH_ORDEMPRODUTO", "CFG_TOUCH_ORDEMPRODUTO", QStringLiteral("Ordem dos produtos")), vendaOrientadaLocal),
           daConfiguracao(ordem("cbxCFG_FINORDEM", "CFG_FINORDEM", QStringLiteral("Ordem dos finalizadores"))),
           marca("ckbCFG_PREVENDAFILTRARTIPOVENDAPDV", "CFG_PREVENDAFILTRARTIPOVENDAPDV",
                 QStringLiteral("Filtrar pré-venda com mesmo tipo de venda do PDV"), QStringLiteral("Importação de Pré-Venda")),
           marca("ckbCFG_MOBMETAEXIBIRLINK", "CFG_MOBMETAEXIBIRLINK", QStringLiteral("Apresentar link de resultado de metas no Mendro Mobile"), metas),
           texto("edtCFG_MOBMETALEGENDALINK", "CFG_MOBMETALEGENDALINK", QStringLiteral("Legenda Link"), 40, metas),
           texto("edtCFG_MOBMETACODREDE", "CFG_MOBMETACODREDE", QStringLiteral("ID Rede"), 20, metas),
           texto("edtCFG_MOBMETAENDERECO", "CFG_MOBMETAENDERECO", QStringLiteral("Endereço Link"), 200, metas),
           // Finishing a sale on the mobile issues an NFC-e: only a terminal that issues NFC-e or SAT offers it.
           comRegra(marca("ckbCFGMOBITRABFINAPAPAFILA", "CFG_MOBITRABFINAPAPAFILA",
                          QStringLiteral("Trabalhar com finalização da venda diretamente no Mobile – Módulo Papa-Fila (NFC-e)")),
                    emiteNFCe),
           comRegra(marca("ckbCFGMOBITRABFINAVENDMESA", "CFG_MOBITRABFINAVENDMESA",
                          QStringLiteral("Trabalhar com finalização da venda diretamente no Mobile – Módulo Venda mesa (NFC-e)")),
                    emiteNFCe),
           marca("chkCFG_VORESTTIPOVENDA", "CFG_VORESTTIPOVENDA", QStringLiteral("Trabalhar com restrição de venda orientada por tipo de venda"))});
    m.desmarcaJunto("CFG_TLGPERMEXCITEMLANCADOANT", "CFG_TLGAUTGEREXCITEMLANCADOANT");
    // A terminal without NFC-e or SAT shows both finishing boxes unchecked.
    m.p.aoCarregar = [](Edicao &e) {
        // This belongs to the loading of the page, not to its rules: those answer to a change, and
        // a stored "S" arrives without one. Since both boxes are disabled without NFC-e or SAT,
        // the user could not uncheck them by hand either.
        if (lojaNFCe())
            return;
        // Tests before writing, so a box that is already unchecked is not touched and its stored
        // value, "N" or none, stays as it was.
        for (const char *chave : {"CFG_MOBITRABFINAPAPAFILA", "CFG_MOBITRABFINAVENDMESA"})
            if (e.marcado(QString::fromLatin1(chave)))
                e.definir(QString::fromLatin1(chave), QStringLiteral("N"));
    };
    m.registrar();
}

void autoAtendimento()
{
    Montagem m = nova("pgAutoAtendimento", QStringLiteral("Auto Atendimento"));
    const QString cores = QStringLiteral("Cores");
    // The colours are text fields of the kind Tipo::Cor in one group. The captions come in as
    // plain UTF-8 bytes and are converted with fromUtf8, because some have accents, which k()
    // would garble. The lambda holds `cores` by reference, which is fine as it is used only inside
    // this function.
    auto cor = [&](const char *controle, const char *chave, const char *legenda) {
        return texto(controle, chave, QString::fromUtf8(legenda), 20, cores, Tipo::Cor);
    };
    const QString imagem = QStringLiteral("Imagem de Fundo");
    // The image name is read-only (Tipo::Leitura), so the button beside it is the way to empty it;
    // it writes a null string into the same key. The font is likewise a text field with a special
    // kind, Tipo::Fonte.
    m.add({texto("cbxCFG_AUTOATFONTE", "CFG_AUTOATFONTE", QStringLiteral("Tipo de Fonte das legendas"), 60, {}, Tipo::Fonte),
           cor("ccbCFG_AUTOATCORFUNDOBTN", "CFG_AUTOATCORFUNDOBTN", "Cor do teclado virtual"),
           cor("ccbCORFONTEDESCRICAO", "CFG_AUTOATCORTEXTOBTN", "Cor do texto teclado"),
           cor("ccbCFG_AUTOATCORFUNDOQTDE", "CFG_AUTOATCORFUNDOQTDE", "Cor de fundo qtde."),
           cor("ccbCFG_AUTOATCORGRID", "CFG_AUTOATCORGRID", "Cor fundo grade"),
           cor("ccbCFG_AUTOATCORFONTEGRID", "CFG_AUTOATCORFONTEGRID", "Cor fonte da grade"),
           cor("ccbCFG_AUTOATCORFUNDOPNL", "CFG_AUTOATCORFUNDOPNL", "Cor de fundo dos paineis"),
           cor("ccbCFG_AUTOATCORFONTETOTAL", "CFG_AUTOATCORFONTETOTAL", "Cor fonte valor total"),
           cor("ccbCFG_AUTOATCORVALORBOX", "CFG_AUTOATCORVALORBOX", "Cor do caixa de valor"),
           cor("ccbCFG_AUTOATCORBTNAV", "CFG_AUTOATCORBTNAV", "Cor do botão de rolagem"),
           cor("ccbCFG_AUTOATCORBORDERBTNAV", "CFG_AUTOATCORBORDERBTNAV", "Cor da borda do botão de rolagem"),
           texto("edtCFG_AUTOATIMGFUNDO", "CFG_AUTOATIMGFUNDO", QStringLiteral("Arquivo na pasta de imagens"), 100, imagem, Tipo::Leitura),
           botao("SpeedButton2", QStringLiteral("Remover imagem"), [](Edicao &e) { e.definir(QStringLiteral("CFG_AUTOATIMGFUNDO"), QString()); }, imagem),
           marca("chkCFG_AUTOATIDENTCLIENTEAUTO", "CFG_AUTOATIDENTCLIENTEAUTO", kIdentCliente),
           marca("chkCFG_AUTOATVIAGEM", "CFG_AUTOATVIAGEM", QStringLiteral("Identificar se o pedido é para viagem")),
           texto("dbeCFG_AUTOATMENSAGEMMAIS", "CFG_AUTOATMENSAGEMMAIS", QStringLiteral("Botão Mais"), 100, QStringLiteral("Mensagem Tela de Conferência")),
           texto("dbeCFG_AUTOATMENSAGEMMENOS", "CFG_AUTOATMENSAGEMMENOS", QStringLiteral("Botão Menos"), 100, QStringLiteral("Mensagem Tela de Conferência")),
           marca("chkCFG_AUTOATENPERMPAGADINH", "CFG_AUTOATENPERMPAGADINH", QStringLiteral("Permitir pagamento em dinheiro no Autoatendimento"))});
    // Only a bare file name of the image folder: a path would reach outside it.
    m.regras.push_back([](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_AUTOATIMGFUNDO")) {
            QString v = e.valor(chave);
            // Both separators are looked for and the one furthest right wins, so mixed paths work
            // too: "fotos/loja\fundo.png" becomes "fundo.png". A bare name gives -1 and is not
            // written. The result has no separator left, so running the rule again changes
            // nothing.
            const int barra = std::max(v.lastIndexOf(QLatin1Char('/')), v.lastIndexOf(QLatin1Char('\\')));
            if (barra >= 0)
                e.definir(chave, v.mid(barra + 1));
        }
    });
    m.registrar();
}

void consumoFuncionario()
{
    Montagem m = nova("pgConsumoFunc", QStringLiteral("Consumo de Funcionário"));
    const QString grupo = QStringLiteral("Consumo de Funcionário");
    // The departments differ from store to store, so the lists are left empty and
    // DeptosEstoqueDaLoja supplies them.
    Campo depto = lista("cbxMOVFUNCDEPTOPADRAO", "CFG_MOVFUNCDEPTOPADRAO", QStringLiteral("Depto. Estoque para dar baixa"), {}, {}, grupo);
    depto.listaDaLoja = DeptosEstoqueDaLoja;
    // Stored as "1" for the cost price, "2" for the average cost and "3" for the sale price. Check
    // 14 repeats these three codes, so a new kind of price has to be added in both places.
    m.add({lista("cbxMOVFUNCTIPOVLR", "CFG_MOVFUNCTIPOVLR", QStringLiteral("Tipo de preço de produto"),
                 {QStringLiteral("PREÇO DE CUSTO"), QStringLiteral("CUSTO MÉDIO"), QStringLiteral("PREÇO DE VENDA")},
                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, grupo),
           depto});
    // Stricter than a test for emptiness: a stored code outside the list, such as "4", is refused
    // as well. No check box stands before it, so the save demands a kind of price in every case.
    m.v.push_back(checagem(14, "pgConsumoFunc", "cbxMOVFUNCTIPOVLR", [](const Edicao &e, const Contexto &) {
        const QString v = e.valor(QStringLiteral("CFG_MOVFUNCTIPOVLR")).trimmed();
        return v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3")
                   ? recusa(QStringLiteral("Preencha o campo TIPO DE PREÇO DE PRODUTO."))
                   : std::nullopt;
    }));
    m.v.push_back(checagem(15, "pgConsumoFunc", "cbxMOVFUNCDEPTOPADRAO", [](const Edicao &e, const Contexto &) {
        const QString v = e.valor(QStringLiteral("CFG_MOVFUNCDEPTOPADRAO"));
        bool ok = false;
        // toInt() returns 0 when the text is not a number, and 0 is accepted here as a department,
        // so `ok` is what tells the two apart. Traced: "0" and "12" pass; an empty value, "abc"
        // and "-1" are refused.
        const int d = v.trimmed().toInt(&ok);
        return !ok || d < 0 ? recusa(QStringLiteral("Preencha o campo DEPTO. ESTOQUE PARA DAR BAIXA.")) : std::nullopt;
    }));
    m.registrar();
}

} // namespace PaginasDeVenda

// Describes a fee by its parts: the amount after the currency symbol, the percentage followed by
// "%", and " + " between them when both apply. The blank that separates symbol and amount comes
// from the format text. With neither flag set the result is empty. MDIdentity is read only for the
// amount, and must exist by then.
QString TextoTaxaEntrega(bool trabValor, Currency valor, bool trabPercentual, Currency percentual)
{
    QString t;
    if (trabValor)
        t += MDIdentity->sMOE_SIMBOLO + valor.format(QStringLiteral(" ###,##0.00"));
    if (trabValor && trabPercentual)
        t += QStringLiteral(" + ");
    if (trabPercentual)
        t += percentual.format(QStringLiteral("##0.##")) + QLatin1Char('%');
    return t;
}

// Fills two parallel lists, captions and codes, adding to each in step so that an index means the
// same fee in both. The lists are not cleared first, so the caller has to pass them empty. When
// the query fails the result is false and the "no suggestion" pair is already in them.
bool TaxasEntregaDaLoja(int loja, QStringList &itens, QStringList &valores)
{
    // "no suggestion" first, then each fee by what it charges
    itens << QStringLiteral("(NÃO SUGERIR TIPO DE PAGTO)");
    valores << QStringLiteral("0");
    // Left unset until Consultar fills it; it is read only after the result has been found to be
    // rsOk. The query is limited to the store by a bound parameter and sorted by code, which gives
    // the list a steady order.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TXE_CODIGO, TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, TXE_PERCENTUAL "
                                             "FROM CADTAXAENTREGA WHERE LOJ_CODIGO = :LOJ ORDER BY TXE_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    // Reads a yes or no column, ignoring blanks and case: "s " counts as yes, and anything other
    // than S as no.
    const auto sim = [&ds](const char *campo) {
        return ds->FieldByName(QString::fromLatin1(campo)).asString().trimmed().toUpper() == QLatin1String("S");
    };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        itens << TextoTaxaEntrega(sim("TXE_TRABVALOR"), ds->FieldByName(QStringLiteral("TXE_VALOR")).asCurrency(), sim("TXE_TRABPERCENTUAL"),
                                  ds->FieldByName(QStringLiteral("TXE_PERCENTUAL")).asCurrency());
        // The code is trimmed so that a padded column still equals the stored suggestion when the
        // two are compared as text.
        valores << ds->FieldByName(QStringLiteral("TXE_CODIGO")).asString().trimmed();
    }
    // A store without fees is a success too: the loop adds nothing and the list offers just the
    // "no suggestion" choice.
    return true;
}

// Registers twelve pages: one for the counter, two for delivery, two for tables, three for tab
// cards, and one each for manual invoices, touch and mobile, the kiosk and staff consumption. The
// calls set the order in which they are registered. It holds no guard against a second call, which
// would go through the registration of every page again.
void RegistrarPaginasVenda()
{
    using namespace PaginasDeVenda;
    balcao();
    delivery();
    mesa();
    cartao();
    manual();
    touchMobile();
    autoAtendimento();
    consumoFuncionario();
}

} // namespace ConfigGeral
