// "Configuração I" to "Configuração IV": the store-wide sale rules of no single sale mode.
#include "backoffice/config/geral/Campos.h"
#include "backoffice/config/geral/Paginas.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"

#include <QDir>

namespace ConfigGeral {

namespace Campos {
// Asks whether a folder exists, after tidying the typed path. Surrounding blanks are dropped
// first, so a trailing space can't hide the closing separator from the test that follows. The
// answer comes from the context's own function when it has one, and otherwise from the disk.
bool pastaExiste(const Contexto &ctx, const QString &pasta)
{
    // Works on a copy, so the setting itself keeps the text as typed. At most one closing
    // separator is removed, and the size test keeps a lone "/" from becoming an empty path.
    QString p = pasta.trimmed();
    // "C:\dir\" and "C:\dir" are the same folder; "C:\" stays as it is.
    if ((p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) && !p.endsWith(QLatin1String(":\\")) && p.size() > 1)
        p.chop(1);
    // The context's function gets the tidied path, not the typed one. An empty path must be
    // stopped by the caller: QDir takes it for the working directory, which exists, so the answer
    // would be true.
    return ctx.pastaExiste ? ctx.pastaExiste(p) : QDir(p).exists();
}
} // namespace Campos

using namespace Campos;

// Rows of a store table as (text, value) items, in the order given.
bool itensDaLoja(const QString &sql, int loja, QStringList &itens, QStringList &valores)
{
    // The query has to name its two columns TEXTO and VALOR and use the parameter :LOJ, since the
    // reading below relies on those names. Any table can be served this way with a suitable
    // SELECT.
    DataSetPtr ds;
    // A failed query returns before anything is appended, so both lists still hold just what the
    // caller had put in them.
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}}) != TMDDatabase::rsOk)
        return false;
    // Rows are appended and the lists are never cleared here. A caller can therefore put fixed
    // entries in front, as the payment type list of the first page does.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Text and value are added together, one each per row, so the same index in both lists
        // speaks of the same row. Skipping a row in one list alone would pair every later text
        // with the wrong code.
        itens << ds->FieldByName(QStringLiteral("TEXTO")).asString().trimmed();
        // Trimmed like the text, so blanks around a code in the table don't become part of the
        // list's value.
        valores << ds->FieldByName(QStringLiteral("VALOR")).asString().trimmed();
    }
    // A store with no rows is a success that adds nothing; false is kept for a query that failed.
    return true;
}

namespace {

// The text of the entry that stands for no suggestion. It is paired with the value "0" where the
// list is filled, and isn't a row of the payment table.
const QString kNaoSugerir = QStringLiteral("(NÃO SUGERIR TIPO DE PAGTO)");

} // namespace

// Lists the store's active payment types by name. One that is switched off later drops out of the
// list, even if a store still has its code in the settings.
bool FinalizadoresDaLoja(int loja, QStringList &itens, QStringList &valores)
{
    return itensDaLoja(QStringLiteral("SELECT FIN_NOME AS TEXTO, FIN_CODIGO AS VALOR FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ "
                                      "AND FIN_ATIVO = 'S' ORDER BY FIN_NOME"),
                       loja, itens, valores);
}

// Works like the payment list but has no filter on an active flag, so every stock department of
// the store is offered, ordered by description.
bool DeptosEstoqueDaLoja(int loja, QStringList &itens, QStringList &valores)
{
    return itensDaLoja(QStringLiteral("SELECT DPE_DESCRICAO AS TEXTO, DPE_CODIGO AS VALOR FROM CADDEPTOESTOQUE WHERE LOJ_CODIGO = :LOJ "
                                      "ORDER BY DPE_DESCRICAO"),
                       loja, itens, valores);
}

// A const object at namespace scope is private to its source file by default. This declaration
// ahead of the definition gives it external linkage, so other sources can use the same lookup;
// without it they would fail to link.
extern const Consulta kConvenio;
// Built by a lambda that is called at once, so the lists can be filled in step by step while the
// finished object stays const. It also serves the field on the first page and its check, which
// thereby agree on table, key column and message.
const Consulta kConvenio = [] {
    // The five texts are, in order, the table, its code column, its name column, the message for
    // an unknown code and the title of the search. All are QStrings, so swapping two of them would
    // still compile.
    Consulta c{QStringLiteral("CADCONVENIO"), QStringLiteral("CNV_CODIGO"), QStringLiteral("CNV_NOME"),
               QStringLiteral("Código convênio não cadastrado."), QStringLiteral("Consulta de Convênio")};
    // Pairs of caption and column by which the search can be ordered. Code stands first here,
    // whereas the pager protocol search puts the name first.
    c.ordens = {{QStringLiteral("Código"), QStringLiteral("CNV_CODIGO")}, {QStringLiteral("Nome"), QStringLiteral("CNV_NOME")},
                {QStringLiteral("Contato"), QStringLiteral("CNV_CONTATO")}, {QStringLiteral("Telefone"), QStringLiteral("CNV_FONE")}};
    // The same pairing for the columns shown. It is a separate list from the orders, so a new
    // column has to be added to both if the user should also be able to sort by it.
    c.colunas = {{QStringLiteral("Codigo"), QStringLiteral("CNV_CODIGO")}, {QStringLiteral("Nome"), QStringLiteral("CNV_NOME")},
                 {QStringLiteral("Contato"), QStringLiteral("CNV_CONTATO")}, {QStringLiteral("Telefone"), QStringLiteral("CNV_FONE")}};
    return c;
}();

namespace {

// Builds the first page as plain data: fields, a reaction to changes and help. Fields that need
// more than their helper's arguments are made as locals first and then placed in the list. Each
// field has two names: the object name, which checks and help use, and the settings key, which
// rules and reactions use. Renaming either means changing it in all those places.
Pagina paginaI()
{
    Pagina p;
    // Every check in checagensI repeats this page name, so the two must be changed together.
    p.objeto = QStringLiteral("pgGeral");
    p.titulo = QStringLiteral("Configuração I");
    // The items are left empty because they depend on the store; the function set next supplies
    // them once the store's number is known.
    Campo fin = lista("cbxFINAPADRAO", "CFG_FINAPADRAO", QStringLiteral("Tipo de pagamento padrão"), {});
    fin.listaDaLoja = [](int loja, QStringList &i, QStringList &v) {
        // Put in before the query so that it heads the list whatever the names sort to. It is also
        // there when the query fails, though the function then returns false.
        i << kNaoSugerir;
        v << QStringLiteral("0");
        return FinalizadoresDaLoja(loja, i, v);
    };
    // This field and the next carry their help text themselves, which is why neither is named in
    // the comAjuda call at the end of the page.
    fin.ajuda = QStringLiteral(" Selecione um finalizador. O sistema irá sugerir este finalizador na finalização de venda.");
    Campo conf = dinheiro("ccyCONFQTDE", "CFG_CONFQTDE", QStringLiteral("Qtde. para Confirmação"), {}, 10);
    conf.ajuda = QStringLiteral(" No momento da venda, se a quantidade lançada for maior ou igual a esta configurada, o sistema "
                                "solicitará uma confirmação. Obs: zero é sem confirmação.");
    Campo depto = lista("cbxESTVENDADEPTOPADRAO", "CFG_ESTVENDADEPTOPADRAO", QStringLiteral("Depto. Estoque para dar baixa a venda"), {});
    // The function already has the signature the field expects, so it is assigned directly. There
    // is no fixed first entry here: a store without stock departments gets an empty list, and the
    // check on this field then has nothing valid to accept but a value already stored.
    depto.listaDaLoja = DeptosEstoqueDaLoja;
    // Split on single spaces into the 27 federative units. A doubled space in the text would add
    // an empty entry to the list.
    QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(QLatin1Char(' '));
    const QString troco = QStringLiteral("Troco");
    // The decimals list has the reverse of the usual rule: it is open while the scale is off,
    // because switching the scale on fixes it at 3. Object name and key can't be derived from each
    // other: "ckbCFG_TRPSIMPLCONTROLE" edits CFG_TRPCTRLSIMPLIFICADO. In lists with a second set
    // of texts, that set holds the values behind the captions, position by position, so "Gerente
    // que Autorizou" stands for "G".
    p.campos = {
        fin,
        conf,
        comRegra(lista("cbxQTDECASASDEC", "CFG_QTDECASASDEC", QStringLiteral("Qtde. Casas Decimais"), {QStringLiteral("0"), QStringLiteral("3")}),
                 [](const Edicao &e) { return !e.marcado(QStringLiteral("CFG_BALANCA")); }),
        texto("edtCIDADEPADRAO", "CFG_CIDADEPADRAO", QStringLiteral("Cidade Padrão"), 30),
        lista("cbxUFPADRAO", "CFG_UFPADRAO", QStringLiteral("UF Padrão"), ufs),
        depto,
        dinheiro("ccyVALIDDESCTO", "CFG_VALIDDESCTO", QStringLiteral("Descto. p/ Confirmação (Exceto Desconto Pré-Cadastrado)")),
        lista("cbxCFG_IDENTCANC", "CFG_IDENTCANC", QStringLiteral("Identificação do cancelamento por"),
              {QStringLiteral("Operador"), QStringLiteral("Gerente que Autorizou")}, {QStringLiteral("O"), QStringLiteral("G")}),
        lista("cbxCFG_PADRAOPESQPRODUTO", "CFG_PADRAOPESQPRODUTO", QStringLiteral("Pesquisa de Produto"),
              {QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PARTE DO TEXTO")}, {QStringLiteral("I"), QStringLiteral("P")}),
        marca("ckbCFG_TRABREGRADESCONTO", "CFG_TRABREGRADESCONTO", QStringLiteral("Trabalhar com Regra de Desconto")),
        comRegra(lista("cbxCFG_REGRADESCCAMPOIMP", "CFG_REGRADESCCAMPOIMP",
                       QStringLiteral("Campo Considerado para Importação de Clientes na Regra de Desc."),
                       {QStringLiteral("Código Cliente"), QStringLiteral("Nº Cartão"), QStringLiteral("Nº Matrícula")}),
                 quando("CFG_TRABREGRADESCONTO")),
        marca("ckbCFG_TRABVALORREFDESCTOPORITEM", "CFG_TRABVALORREFDESCTOPORITEM",
              QStringLiteral("Trabalhar com seleção de produto para cálculo de desconto")),
        marca("ckbCFG_AGRUPARPRODUTODEPTO", "CFG_AGRUPARPRODUTODEPTO", QStringLiteral("Agrupar produto na impressão por departamento de produção")),
        marca("ckbBALANCA", "CFG_BALANCA", QStringLiteral("Utilizar balança")),
        marca("ckbUMNIVEL", "CFG_UMNIVEL", QStringLiteral("Trabalhar com apenas um nível de produto de venda")),
        marca("ckbCFG_TRABPRODUTOPRINCIPAL", "CFG_TRABPRODUTOPRINCIPAL", QStringLiteral("Trabalhar com produto principal")),
        marca("ckbDESEMPVLRZERADO", "CFG_DESEMPVLRZERADO", QStringLiteral("Exibir valores zerados no relatório de desempenho")),
        marca("ckbCFG_EXIBIRCUSTOREL", "CFG_EXIBIRCUSTOREL",
              QStringLiteral("Exibir custo de produto nos relatórios de Fechato Caixa, \nCaixa por Abertura, Caixa diário e Rel. Desempenho")),
        marca("ckbAPENASUMFINDEBITO", "CFG_APENASUMFINDEBITO", QStringLiteral("Aceitar apenas um finalizador do tipo débito por venda")),
        marca("ckbCTRLIMPRUNICOBALCAODELIVERY", "CFG_CTRLIMPRUNICOBALCAODELIVERY",
              QStringLiteral("Trabalhar com senha única de impressão p/ Balcão e Delivery")),
        marca("ckbCFG_TRPPDV", "CFG_TRPPDV", QStringLiteral("Trabalhar com envio de TRP por PDV")),
        marca("ckbCFG_TRPSIMPLCONTROLE", "CFG_TRPCTRLSIMPLIFICADO", QStringLiteral("Trabalhar com configuração simplificada de TRP de controle")),
        marca("ckbCFG_MOEDAESTRANGEIRA", "CFG_MOEDAESTRANGEIRA", QStringLiteral("Trabalhar com moeda estrangeira")),
        marca("ckbCFG_CLITRABCARTAO", "CFG_CLITRABCARTAO", QStringLiteral("Trabalhar com nº de Cartão no Cadastro de Cliente")),
        marca("ckbCFG_CLITRABMATRIC", "CFG_CLITRABMATRIC", QStringLiteral("Trabalhar com nº de Matrícula no Cadastro de Cliente")),
        marca("ckbAUTBLOQCLI", "CFG_AUTBLOQCLI", QStringLiteral("Solicitar autorização de gerente para bloquear/desbloquear cliente")),
        marca("ckbAUTCANCSANGRIA", "CFG_AUTCANCSANGRIA", QStringLiteral("Solicitar autorização de gerente para cancelar sangria de caixa")),
        marca("ckbAUTCANCSUPRIM", "CFG_AUTCANCSUPRIM", QStringLiteral("Solicitar autorização de gerente para cancelar suprimento de caixa")),
        marca("ckbAUTABRIRGAVETA", "CFG_AUTABRIRGAVETA", QStringLiteral("Solicitar autorização de gerente para abrir gaveta")),
        dinheiro("ccyCFG_TROCOMAX", "CFG_TROCOMAX", QStringLiteral("Valor Máximo"), troco),
        lista("cbxCFG_TROCOMAXACAO", "CFG_TROCOMAXACAO", QStringLiteral("Se o troco for superior ao valor máximo de troco"),
              {QStringLiteral("Não permitir"), QStringLiteral("Apresentar mensagem de confirmação"), QStringLiteral("Solicitar autorização de gerente")},
              {QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("A")}, troco),
        codigo("cedCNVCodigo", "CFG_CNV_PADRAO", QStringLiteral("Convênio padrão"), kConvenio, 6, QStringLiteral("Convênio padrão")),
    };
    // Gets the key that has just changed and adjusts the settings that depend on it. The tests on
    // marcado make the first three reactions apply when a box is ticked; clearing the scale, for
    // instance, leaves the decimals at 3 and merely opens the list again.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        // The scale weighs with three decimals.
        if (chave == QLatin1String("CFG_BALANCA") && e.marcado(chave))
            e.definir(QStringLiteral("CFG_QTDECASASDEC"), QStringLiteral("3"));
        // The discount rule and the product selection for the discount exclude each other.
        if (chave == QLatin1String("CFG_TRABREGRADESCONTO") && e.marcado(chave))
            e.definir(QStringLiteral("CFG_TRABVALORREFDESCTOPORITEM"), QStringLiteral("N"));
        // The mirror of the reaction above. The two can't chase each other: each one writes "N" to
        // the other box, and an unticked box triggers neither. Ticking one clears the other, while
        // clearing one leaves both off.
        if (chave == QLatin1String("CFG_TRABVALORREFDESCTOPORITEM") && e.marcado(chave))
            e.definir(QStringLiteral("CFG_TRABREGRADESCONTO"), QStringLiteral("N"));
        // The discount that needs confirmation is a percentage from 0 to 100.
        if (chave == QLatin1String("CFG_VALIDDESCTO")) {
            // The value is read once, before either correction, so both tests judge what the user
            // typed.
            const QString v = e.valor(chave);
            // A negative number such as -5 becomes 0 and 150 becomes 100. The test for blank comes
            // first so that an emptied field isn't filled with 0 by this branch.
            if (!vazio(v) && numero(v) < 0)
                e.definir(chave, QStringLiteral("0"));
            else if (numero(v) > 99)
                e.definir(chave, QStringLiteral("100"));
        }
    };
    // Fields are named here by object name and not by settings key. A field added to the page
    // needs its own entry here, or a help text set on it directly as for the first two.
    comAjuda(p, {"cbxQTDECASASDEC", "edtCIDADEPADRAO", "cbxUFPADRAO", "cbxESTVENDADEPTOPADRAO", "ckbAPENASUMFINDEBITO", "ckbUMNIVEL",
                 "ckbCFG_TRABPRODUTOPRINCIPAL", "ckbBALANCA", "ckbAUTBLOQCLI", "ckbAUTCANCSUPRIM", "ckbAUTABRIRGAVETA",
                 "ckbAUTCANCSANGRIA", "ckbDESEMPVLRZERADO", "ccyVALIDDESCTO", "ckbCFG_CLITRABCARTAO", "ckbCFG_CLITRABMATRIC",
                 "ckbCTRLIMPRUNICOBALCAODELIVERY", "ckbCFG_EXIBIRCUSTOREL", "ckbCFG_TRPPDV", "ckbCFG_TRPSIMPLCONTROLE",
                 "ccyCFG_TROCOMAX", "cbxCFG_TROCOMAXACAO", "cedCNVCodigo", "cbxCFG_IDENTCANC", "cbxCFG_PADRAOPESQPRODUTO",
                 "ckbCFG_TRABREGRADESCONTO", "cbxCFG_REGRADESCCAMPOIMP", "ckbCFG_TRABVALORREFDESCTOPORITEM",
                 "ckbCFG_AGRUPARPRODUTODEPTO", "ckbCFG_MOEDAESTRANGEIRA"});
    return p;
}

// Each check has a number, the page and field it belongs to, and a function that returns a refusal
// with its message, or nullopt when the value passes. The functions only read the settings and
// change nothing. The numbers don't follow on from page to page: 2 to 8 and 16 are here, 51 is on
// the second page and 11 to 13 on the fourth, with no number used twice among them.
std::vector<Verificacao> checagensI()
{
    return {
        checagem(2, "pgGeral", "cbxFINAPADRAO",
                 [](const Edicao &e, const Contexto &) {
                     // Refuses a choice never made. "(NÃO SUGERIR TIPO DE PAGTO)" is a real choice
                     // with the value "0", so it is not blank and passes.
                     return vazio(e.valor(QStringLiteral("CFG_FINAPADRAO"))) ? recusa(QStringLiteral("Preencha o campo FINALIZADOR PADRÃO."))
                                                                             : std::nullopt;
                 }),
        checagem(3, "pgGeral", "ccyCONFQTDE",
                 [](const Edicao &e, const Contexto &) {
                     // Strictly below zero, because 0 has to pass: it is how the store turns the
                     // confirmation off.
                     return numero(e.valor(QStringLiteral("CFG_CONFQTDE"))) < 0 ? recusa(QStringLiteral("QTDE. PARA CONFIRMAÇÃO INVÁLIDA."))
                                                                                  : std::nullopt;
                 }),
        checagem(4, "pgGeral", "cbxQTDECASASDEC",
                 [](const Edicao &e, const Contexto &) {
                     // On the screen, ticking the scale already sets 3 decimals. The check is
                     // still needed for a store whose settings were loaded with the scale on and 0
                     // decimals, since no change then takes place to trigger that reaction.
                     return e.marcado(QStringLiteral("CFG_BALANCA")) && e.valor(QStringLiteral("CFG_QTDECASASDEC")).trimmed() == QLatin1String("0")
                                ? recusa(QStringLiteral("A QTDE. DE CASAS DECIMAIS deve ser igual a 3, pois o sistema\nestá configurado para utilizar balança."))
                                : std::nullopt;
                 }),
        checagem(5, "pgGeral", "edtCIDADEPADRAO",
                 [](const Edicao &e, const Contexto &) {
                     return vazio(e.valor(QStringLiteral("CFG_CIDADEPADRAO"))) ? recusa(QStringLiteral("Preencha o campo CIDADE PADRÃO."))
                                                                               : std::nullopt;
                 }),
        checagem(6, "pgGeral", "cbxUFPADRAO",
                 [](const Edicao &e, const Contexto &) {
                     return vazio(e.valor(QStringLiteral("CFG_UFPADRAO"))) ? recusa(QStringLiteral("Preencha o campo UF PADRÃO.")) : std::nullopt;
                 }),
        checagem(7, "pgGeral", "cedCNVCodigo",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     // The return type is written out because this function has separate returns
                     // of a refusal and of nullopt, from which the compiler can't deduce one type.
                     // The checks made of a single conditional expression don't need it.
                     const QString c = e.valor(QStringLiteral("CFG_CNV_PADRAO"));
                     // Blank is handled before the lookup, so that the user is asked to fill in
                     // the field and isn't told that the code is not registered.
                     if (vazio(c))
                         return recusa(QStringLiteral("Preencha o campo CONVÊNIO PADRÃO."));
                     // A code that names no agreement of the store would be offered to every new customer.
                     if (!nomeDoCodigo(kConvenio, e.loja(), c))
                         return recusa(kConvenio.aviso);
                     return std::nullopt;
                 }),
        checagem(8, "pgGeral", "cbxESTVENDADEPTOPADRAO",
                 [](const Edicao &e, const Contexto &) {
                     const QString v = e.valor(QStringLiteral("CFG_ESTVENDADEPTOPADRAO"));
                     // A negative code is refused just as a blank one is, with the same message. A
                     // code of 0 gets past this check.
                     return vazio(v) || numero(v) < 0 ? recusa(QStringLiteral("Preencha o campo DEPTO. ESTOQUE PARA DAR BAIXA A VENDA."))
                                                      : std::nullopt;
                 }),
        checagem(16, "pgGeral", "ccyVALIDDESCTO",
                 [](const Edicao &e, const Contexto &) {
                     // Both ends are allowed: 0 and 100 pass, while -1 and 101 are refused. Typed
                     // values are already corrected by the page's aoMudar, so this mainly concerns
                     // a value that was loaded and not touched.
                     const double v = numero(e.valor(QStringLiteral("CFG_VALIDDESCTO")));
                     return v < 0 || v > 100 ? recusa(QStringLiteral("O percentual do campo DESCONTO PARA CONFIRMAÇÃO está fora\nda faixa permitida (0 à 100%)."))
                                             : std::nullopt;
                 }),
    };
}

// Gives just the five texts and leaves orders and columns as Consulta has them by default. Unlike
// the agreement lookup it is private to this source.
const Consulta kMoeda{QStringLiteral("CADMOEDA"), QStringLiteral("MOE_CODIGO"), QStringLiteral("MOE_NOME"),
                      QStringLiteral("Código moeda não cadastrado."), QStringLiteral("Consulta de Moeda Estrangeira")};

// Builds the second page. Many of its fields hang on a master box: the label's on
// CFG_ETIQUETACODBARRAS, the TC/TM ones on CFG_EXIBIRTCTMVENDAS and the two Redução Z actions on
// the alert box. Each rule is made once as a local and shared, so that the fields of a group open
// and close together.
Pagina paginaII()
{
    Pagina p;
    p.objeto = QStringLiteral("pgGeral2");
    p.titulo = QStringLiteral("Configuração II");
    // Group names are compared as whole texts, the outer blanks included. Holding each in one
    // constant keeps a field from landing in a second group that differs by a space.
    const QString etiqueta = QStringLiteral(" Configurações de Etiqueta ");
    // The label's two fields, each in its group inside the label's.
    const QString grpCodigo = etiqueta + QStringLiteral("| Campo \"Código Prod.\" ");
    // The bar separates the outer group from the inner one. The inner part is a fixed key and not
    // a caption, because what the user should read there depends on the label model;
    // legendaDoGrupo supplies it.
    const QString grpQtde = etiqueta + QLatin1Char('|') + QLatin1String(kGrupoQtdeTotal);
    const QString z = QStringLiteral("Ação: quando não existir dados de Redução Z");
    const QString tctm = QStringLiteral("Faturamento/TC/TM (Exibição nas telas de venda)");
    const QString flash = QStringLiteral("Flash de Vendas Web");
    auto etq = quando("CFG_ETIQUETACODBARRAS");
    auto tc = quando("CFG_EXIBIRTCTMVENDAS");
    auto redz = [](const Edicao &e) { return e.marcado(QStringLiteral("CFG_REDZVALIDARDADOSNAOCAPT")); };
    Campo loja24 = doEscritorio(marca("ckbCFG_LOJA24H", "CFG_LOJA24H", QStringLiteral("Loja 24 horas")));
    // Set on the field after it is made, as the helper call takes no argument for it. It is a
    // different flag from segredo, which the e-mail password on the next page uses.
    loja24.cifrado = true;
    Campo folInt = dinheiro("curCFG_FOLINTERVALOENVIO", "CFG_FOLINTERVALOENVIO", QStringLiteral("Intervalo de envio"), flash, 5);
    // Turns the amount field into a read-only one. The server address on the next line gets the
    // same type through its helper's last argument.
    folInt.tipo = Tipo::Leitura;
    Campo folEnd = texto("edtCFG_FOLENDSERVIDOR", "CFG_FOLENDSERVIDOR", QStringLiteral("Endereço Servidor"), 60, flash, Tipo::Leitura);
    // The label's positions and digit counts are limited to 13, the number of cells in the picture
    // that ExemploEtiqueta draws. "Considerar Desconto" depends on the TC/TM box itself and not on
    // "Exibir Faturamento", so it can be set while the latter is off.
    p.campos = {
        loja24,
        marca("ckbCFG_VALORICMSCF", "CFG_VALORICMSCF", QStringLiteral("Imprimir valor total ICMS no cupom fiscal"), "S", "F"),
        marca("DBCheckBox3", "CFG_DESCPRODVOPRODUCAOTRP", QStringLiteral("Exibir descrição do produto da venda orientada na produção / TRP"), "S", "F"),
        marca("ckbCFG_ETIQUETACODBARRAS", "CFG_ETIQUETACODBARRAS", QStringLiteral("Trabalhar com etiqueta com código de barras de balança")),
        comRegra(lista("cbxCFG_MODELOETIQUETA", "CFG_MODELOETIQUETA", QStringLiteral("Modelo de Etiqueta"),
                       {QStringLiteral("Código + Quantidade"), QStringLiteral("Código + Vlr. Total")}, {QStringLiteral("Q"), QStringLiteral("T")}, etiqueta),
                 etq),
        comRegra(inteiro("edtCFG_POSINICIALCODIGO", "CFG_POSINICIALCODIGO", QStringLiteral("Posição inicial"), 0, 13, grpCodigo), etq),
        comRegra(inteiro("edtCFG_QTDEDIGITOSCODIGO", "CFG_QTDEDIGITOSCODIGO", QStringLiteral("Qtde. Dígitos"), 0, 13, grpCodigo), etq),
        comRegra(inteiro("edtCFG_POSINICIALQTDETOTAL", "CFG_POSINICIALQTDETOTAL", QStringLiteral("Posição inicial"), 0, 13, grpQtde), etq),
        comRegra(inteiro("edtCFG_QTDEDIGITOSQTDETOTAL", "CFG_QTDEDIGITOSQTDETOTAL", QStringLiteral("Qtde. Dígitos"), 0, 13, grpQtde), etq),
        comRegra(inteiro("edtCFG_QTDECASASDECQTDETOTAL", "CFG_QTDECASASDECQTDETOTAL", QStringLiteral("Qtde. casas decimais"), 0, 13, grpQtde), etq),
        doEscritorio(marca("ckbCFG_REDZVALIDARDADOSNAOCAPT", "CFG_REDZVALIDARDADOSNAOCAPT",
              QStringLiteral("Apresentar alerta ao usuário no encerramento de dia quando não\nexistir dados capturados de Redução Z de um ou mais ECF's"))),
        comRegra(doEscritorio(marca("ckbCFG_REDZPERMITIRENCERRARSEMDADO", "CFG_REDZPERMITIRENCERRARSEMDADO", QStringLiteral("Permitir realizar o encerramento de dia"), "S", "F", z)), redz),
        comRegra(doEscritorio(marca("ckbCFG_REDZABRIRINCLUSAO", "CFG_REDZABRIRINCLUSAO", QStringLiteral("Abrir a tela para inclusão de dados manualmente"), "S", "F", z)), redz),
        codigo("cedCFG_MOEDAPADRAO", "CFG_MOEDAPADRAO", QStringLiteral("Moeda Padrão"), kMoeda, 6, QStringLiteral("Moeda Padrão")),
        marca("ckbCFG_EXIBIRTCTMVENDAS", "CFG_EXIBIRTCTMVENDAS", QStringLiteral("Exibir TC e TM"), tctm),
        comRegra(lista("cbxCFG_EXIBIRTCTMTIPO", "CFG_EXIBIRTCTMTIPO", QStringLiteral("Tipo"),
                       {QStringLiteral("Por PDV e Abertura"), QStringLiteral("Por turno"), QStringLiteral("Por dia")},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, tctm),
                 tc),
        comRegra(lista("cbxCFG_EXIBIRTIPOTC", "CFG_EXIBIRTIPOTC", QStringLiteral("Tipo do TC"), {QStringLiteral("Por Cupom"), QStringLiteral("Por Produto")},
                       {QStringLiteral("0"), QStringLiteral("1")}, tctm),
                 tc),
        comRegra(marca("ckbCFG_EXIBIRFATVENDAS", "CFG_EXIBIRFATVENDAS", QStringLiteral("Exibir Faturamento"), tctm), tc),
        comRegra(marca("ckbCFG_EXIBIRFATCONSDESCONTO", "CFG_EXIBIRFATCONSDESCONTO", QStringLiteral("Considerar Desconto"), tctm), tc),
        folInt,
        folEnd,
        dinheiro("ccyCFG_LIMITESUBTOTAL", "CFG_LIMITESUBTOTAL", QStringLiteral("Valor"), QStringLiteral("Valor Limite de Lançamento de Produto")),
    };
    // Gives the caption of a group whose wording changes with the settings. An empty text is the
    // answer for each group other than the quantity/total one.
    p.legendaDoGrupo = [](const Edicao &e, const QString &grupo) {
        if (grupo != QLatin1String(kGrupoQtdeTotal))
            return QString();
        // Only the model "T" turns the caption into "Vlr. Total"; the model "Q", and also a model
        // not chosen yet, gives "Quantidade".
        return e.valor(QStringLiteral("CFG_MODELOETIQUETA")).trimmed() == QLatin1String("T") ? QStringLiteral(" Campo \"Vlr. Total\" ")
                                                                                               : QStringLiteral(" Campo \"Quantidade\" ");
    };
    comAjuda(p, {"ckbCFG_EXIBIRTCTMVENDAS", "cbxCFG_EXIBIRTCTMTIPO", "ckbCFG_EXIBIRFATVENDAS", "cbxCFG_EXIBIRTIPOTC",
                 "ckbCFG_EXIBIRFATCONSDESCONTO", "ckbCFG_VALORICMSCF", "ckbCFG_LOJA24H", "ckbCFG_ETIQUETACODBARRAS",
                 "cbxCFG_MODELOETIQUETA", "edtCFG_POSINICIALCODIGO", "edtCFG_QTDEDIGITOSCODIGO", "edtCFG_POSINICIALQTDETOTAL",
                 "edtCFG_QTDEDIGITOSQTDETOTAL", "edtCFG_QTDECASASDECQTDETOTAL", "ckbCFG_REDZVALIDARDADOSNAOCAPT",
                 "ckbCFG_REDZPERMITIRENCERRARSEMDADO", "ckbCFG_REDZABRIRINCLUSAO", "cedCFG_MOEDAPADRAO", "ccyCFG_LIMITESUBTOTAL",
                 "DBCheckBox3"});
    // The two read-only fields get their help texts right here, and so don't appear in the list
    // above.
    comAjudas(p, {
        {"edtCFG_FOLENDSERVIDOR", " Endereço do servidor do Flash de Vendas Web (somente leitura). "},
        {"curCFG_FOLINTERVALOENVIO", " Intervalo de envio dos dados ao Flash de Vendas Web (somente leitura). "},
    });
    return p;
}

// The page's single check. The other fields have no refusal of their own here; the label settings
// can be seen in the picture from ExemploEtiqueta.
std::vector<Verificacao> checagensII()
{
    return {
        checagem(51, "pgGeral2", "cedCFG_MOEDAPADRAO",
                 [](const Edicao &e, const Contexto &) -> std::optional<Recusa> {
                     // Same order as for the agreement on the first page: blank first, then the
                     // lookup with the store being edited, so each case gets its own message.
                     const QString c = e.valor(QStringLiteral("CFG_MOEDAPADRAO"));
                     if (vazio(c))
                         return recusa(QStringLiteral("Selecione a moeda padrão a ser utilizada."));
                     if (!nomeDoCodigo(kMoeda, e.loja(), c))
                         return recusa(kMoeda.aviso);
                     return std::nullopt;
                 }),
    };
}

// The search looks by name first.
const Consulta kProtocoloPager = [] {
    // The lists are filled in a lambda for the same reason as in the agreement lookup. Caption and
    // column stay paired in each entry, so entries can be reordered without harm to the pairing.
    Consulta c{QStringLiteral("CADPAGERPROTOCOLO"), QStringLiteral("PPR_CODIGO"), QStringLiteral("PPR_DESCRICAO"),
               QStringLiteral("Código de protocolo de pager não cadastrado."), QStringLiteral("Consulta de Protocolo de Pager")};
    c.ordens = {{QStringLiteral("Nome"), QStringLiteral("PPR_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PPR_CODIGO")}};
    // The columns start with the code although the first order is by name: what is shown first and
    // what is searched first are set independently.
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("PPR_CODIGO")}, {QStringLiteral("Nome"), QStringLiteral("PPR_DESCRICAO")}};
    return c;
}();
// The search offers the store's active groups; an inactive one typed by hand is kept.
const Consulta kGrupoTouch = [] {
    Consulta c{QStringLiteral("CADGRUPOTOUCH"), QStringLiteral("GRT_CODIGO"), QStringLiteral("GRT_MDESCRICAO"),
               QStringLiteral("Código grupo não cadastrado."), QStringLiteral("Consulta de Grupo de Produto")};
    // Narrows the rows offered in the search and is kept apart from the table and code column, so
    // the lookup of a typed code doesn't have to obey it.
    c.condicaoLista = QStringLiteral("GRT_ATIVO = 'S'");
    c.ordens = {{QStringLiteral("Código"), QStringLiteral("GRT_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("GRT_MDESCRICAO")}};
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("GRT_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("GRT_MDESCRICAO")}};
    return c;
}();

// Builds the third page, which is registered without checks. The only limits on its values are
// those given to the fields, such as text lengths and number ranges, and it has no reaction to
// changes either.
Pagina paginaIII()
{
    Pagina p;
    p.objeto = QStringLiteral("pgGeral3");
    p.titulo = QStringLiteral("Configuração III");
    const QString email = QStringLiteral("Configurações de E-mail");
    const QString cid = QStringLiteral("Programa de Cidadania Fiscal");
    const QString pager = QStringLiteral("Configuração de Protocolo de Pager");
    const QString trib = QStringLiteral(" Tributos no Cupom Fiscal ");
    // The e-mail account's password is kept enciphered, as every secret of the settings.
    Campo senhaEmail = texto("edtCFG_EMAILSENHA", "CFG_EMAILSENHA", QStringLiteral("Senha"), 50, email, Tipo::Senha);
    senhaEmail.segredo = true;
    Campo valorZero = marca("chkCFG_PRODVALORZERADO", "CFG_PRODVALORZERADO", QStringLiteral("Permitir venda de produto com valor zerado"));
    // The rule ignores the settings and always answers no, so the user sees the stored value but
    // can't change it on this page.
    valorZero.habilitado = [](const Edicao &) { return false; };
    // The e-mail port is a number limited to the 0 to 65535 that a TCP port can take, whereas the
    // pager's port is plain text of up to 40 characters. The fiscal programme is stored as a
    // number and not as its name: "Cupom Mania" is "3". A new programme therefore needs an entry
    // at the same place in both lists.
    p.campos = {
        marca("chkCFG_AUTPESOMANUAL", "CFG_AUTPESOMANUAL", QStringLiteral("Solicitar autorização de gerente para digitação manual do peso do produto")),
        texto("edtCFG_EMAILSMTP", "CFG_EMAILSMTP", QStringLiteral("SMTP"), 50, email),
        inteiro("edtCFG_EMAILSMTPPORTA", "CFG_EMAILSMTPPORTA", QStringLiteral("Porta"), 0, 65535, email),
        texto("edtCFG_EMAILUSUARIO", "CFG_EMAILUSUARIO", QStringLiteral("Usuário"), 50, email),
        senhaEmail,
        marca("ckbCFG_EMAILAUTENTICA", "CFG_EMAILAUTENTICA", QStringLiteral("Meu servidor requer autenticação"), "T", "S", email),
        marca("ckbCFG_EMAILSSL", "CFG_EMAILSSL", QStringLiteral("Servidor requer SSL"), "T", "S", email),
        lista("cbxCFG_PRGCIDADANIA", "CFG_PRGCIDADANIA", QStringLiteral("Programa"),
              {QStringLiteral("Outro"), QStringLiteral("Minas Legal ou similar"), QStringLiteral("Cupom Mania"), QStringLiteral("Nota Legal"),
               QStringLiteral("Paraíba Legal")},
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, cid),
        texto("edtCFG_PRGCIDPREFIXO", "CFG_PRGCIDPREFIXO", QStringLiteral("Prefixo"), 25, cid),
        texto("edtCFG_PRGCIDMSG", "CFG_PRGCIDMSG", QStringLiteral("Mensagem Linha 1"), 50, cid),
        texto("edtCFG_PRGCIDMSG2", "CFG_PRGCIDMSG2", QStringLiteral("Mensagem Linha 2"), 50, cid),
        texto("edtCFG_PRGCIDMSG3", "CFG_PRGCIDMSG3", QStringLiteral("Mensagem Linha 3"), 50, cid),
        codigo("cedPPR_CODIGO", "PPR_CODIGO", QStringLiteral("Protocolo"), kProtocoloPager, 4, pager),
        texto("edtCFG_PAGERPORTA", "CFG_PAGERPORTA", QStringLiteral("Porta"), 40, pager),
        texto("edtCFG_SITECONSCNPJ", "CFG_SITECONSCNPJ", QStringLiteral("Endereço de página web para Importação de dados de empresas por CNPJ"), 200),
        marca("ckbCFG_EXIBIRTRIBUTOSCF", "CFG_EXIBIRTRIBUTOSCF", QStringLiteral("Exibir valor aprox. dos tributos no cupom fiscal"), trib),
        comRegra(texto("edtCFG_TRIBUTOSCFPREFIXO", "CFG_TRIBUTOSCFPREFIXO", QStringLiteral("Prefixo"), 30, trib), quando("CFG_EXIBIRTRIBUTOSCF")),
        comRegra(texto("edtCFG_TRIBUTOSCFSUFIXO", "CFG_TRIBUTOSCFSUFIXO", QStringLiteral("Sufixo"), 36, trib), quando("CFG_EXIBIRTRIBUTOSCF")),
        valorZero,
        marca("chkCFG_VOIMPRIMIRQTDEPRODUCAO", "CFG_VOIMPRIMIRQTDEPRODUCAO", QStringLiteral("Imprimir quantidade de todos os itens de venda orientada na produção")),
        marca("chkCFG_VONAOAGRUPARITEMCUPOM", "CFG_VONAOAGRUPARITEMCUPOM", QStringLiteral("Não agrupar produtos da venda orientada na impressão da conferência")),
        doEscritorio(marca("chkCFG_FUNCCPFOBRIGATORIO", "CFG_FUNCCPFOBRIGATORIO", QStringLiteral("CPF obrigatório no cadastro de funcionário"))),
        marca("chkCFG_TRABPAINELSENHA", "CFG_TRABPAINELSENHA", QStringLiteral("Trabalha com Painel de Senha")),
    };
    comAjuda(p, {"cbxCFG_PRGCIDADANIA", "edtCFG_PRGCIDPREFIXO", "edtCFG_PRGCIDMSG", "edtCFG_PRGCIDMSG2", "edtCFG_PRGCIDMSG3",
                 "edtCFG_SITECONSCNPJ", "edtCFG_EMAILSMTP", "edtCFG_EMAILSMTPPORTA", "edtCFG_EMAILUSUARIO", "edtCFG_EMAILSENHA",
                 "ckbCFG_EMAILAUTENTICA", "ckbCFG_EMAILSSL", "edtCFG_PAGERPORTA", "cedPPR_CODIGO"});
    return p;
}

// Builds the fourth page. Its dependent fields follow their master in two ways: a rule closes
// them, and for the discount and the waiting products aoMudar also resets the value. A field that
// is merely closed, such as an alert amount, keeps what it had and shows it again when the box is
// ticked once more.
Pagina paginaIV()
{
    Pagina p;
    p.objeto = QStringLiteral("pgGeral4");
    p.titulo = QStringLiteral("Configuração IV");
    const QString desc = QStringLiteral(" Desconto ");
    const QString bkp = QStringLiteral(" Backup Mendro PDV ");
    const QString sang = QStringLiteral(" Bloquear venda por falta de Sangria");
    const QString esp = QStringLiteral("Produtos em espera - [Vd. Cartão e Vd. Mesa]");
    const QString mod = QStringLiteral(" Módulos de Venda");
    // A rule that never opens a field. The five sales module boxes use it, so they show how each
    // module is set but can't be changed here.
    auto nunca = [](const Edicao &) { return false; };
    // A group not found is cleared with its name, and the focus returns to the code.
    Campo grupoAdicional = codigo("edtGRT_CODIGOADICIONAL", "GRT_CODIGOADICIONAL", QStringLiteral("Grupo"), kGrupoTouch, 6,
                                  QStringLiteral(" Bloquear a venda de adicionais avulsos "));
    grupoAdicional.limparRecusado = true;
    // The backup fields form a chain: the copy depends on the automatic backup, and the folder on
    // the copy. The cash fund box is open when either the alert or the block is on, as it makes
    // sense for both. Object prefixes are no guide to the kind of field:
    // "edtCFG_SOMARFUNDOCAIXABLOQSANGRIA" is a tick box.
    p.campos = {
        marca("ckbCFG_DESCTRABCADASTRO", "CFG_DESCTRABCADASTRO", QStringLiteral("Trabalhar com seleção de desconto pré-cadastrado"), desc),
        comRegra(marca("ckbCFG_DESCPERMITIRAPENASCAD", "CFG_DESCPERMITIRAPENASCAD", QStringLiteral("Permitir apenas desconto pré-cadastrado"), desc),
                 quando("CFG_DESCTRABCADASTRO")),
        marca("ckbCFG_GERENCIADORIMPRESSAO", "CFG_GERENCIADORIMPRESSAO",
              QStringLiteral("Trabalhar com aplicativo gerenciador para impressão de produção "), QStringLiteral(" Gerenciador de Impressão ")),
        marca("ckbBKPAUTOMATICO", "CFG_BKPAUTOMATICO", QStringLiteral("Fazer backup automático após a Atualização Diária"), bkp),
        comRegra(marca("ckbCFG_BKPCONFIGURAVEL", "CFG_BKPCONFIGURAVEL", QStringLiteral("Realizar cópia de segurança do backup automático."), bkp),
                 quando("CFG_BKPAUTOMATICO")),
        comRegra(pasta("dirBkpConfiguravel", "CFG_PATHBKPCONFIGURAVEL", QStringLiteral("Caminho para cópia do backup"), bkp),
                 quando("CFG_BKPCONFIGURAVEL")),
        grupoAdicional,
        doEscritorio(marca("ckbTrabRestHora", "CFG_TRABRESTHORAPROD", QStringLiteral("Trabalhar com restrição de produto por horário"))),
        comRegra(marca("ckbTrabRestHoraBalc", "CFG_BALTRABRESTHORAPROD", QStringLiteral("Venda Balcão"), mod), nunca),
        comRegra(marca("ckbTrabRestHoraDeli", "CFG_DELTRABRESTHORAPROD", QStringLiteral("Venda Delivery"), mod), nunca),
        comRegra(marca("ckbTrabRestHoraCart", "CFG_CARTRABRESTHORAPROD", QStringLiteral("Venda Cartão"), mod), nunca),
        comRegra(marca("ckbTrabRestHoraMesa", "CFG_MESTRABRESTHORAPROD", QStringLiteral("Venda Mesa"), mod), nunca),
        comRegra(marca("ckbTrabRestHoraAuto", "CFG_AATRABRESTHORAPROD", QStringLiteral("Autoatendimento"), mod), nunca),
        marca("chkCFG_SANGRIAAVISO", "CFG_SANGRIAAVISO", QStringLiteral("Alertar o usuário quando ultrapassar o valor de"), sang),
        comRegra(dinheiro("edtCFG_SANGRIAAVISOVALOR", "CFG_SANGRIAAVISOVALOR", QStringLiteral("Valor do alerta"), sang), quando("CFG_SANGRIAAVISO")),
        marca("chkCFG_SANGRIABLOQUEIO", "CFG_SANGRIABLOQUEIO", QStringLiteral("Bloquear a venda quando ultrapassar o valor de"), sang),
        comRegra(dinheiro("edtCFG_SANGRIABLOQUEIOVALOR", "CFG_SANGRIABLOQUEIOVALOR", QStringLiteral("Valor do bloqueio"), sang),
                 quando("CFG_SANGRIABLOQUEIO")),
        comRegra(marca("edtCFG_SOMARFUNDOCAIXABLOQSANGRIA", "CFG_SOMARFUNDOCAIXABLOQSANGRIA", QStringLiteral("Considerar o valor do fundo de caixa"), sang),
                 [](const Edicao &e) { return e.marcado(QStringLiteral("CFG_SANGRIAAVISO")) || e.marcado(QStringLiteral("CFG_SANGRIABLOQUEIO")); }),
        marca("ckbCFG_ENVIPRODUESPEPRODUC", "CFG_ENVIITEMESPEPROD", QStringLiteral("Listar produtos em espera na comanda de produção"), esp),
        comRegra(lista("cbxPadrLancIten", "CFG_PADRENVIITEMPROD", QStringLiteral("Status default de inclusão de produtos no momento da venda"),
                       {QStringLiteral("Produção"), QStringLiteral("Em espera")}, {QStringLiteral("N"), QStringLiteral("E")}, esp),
                 quando("CFG_ENVIITEMESPEPROD")),
        marca("chkCFG_ECFIMPCESTNCMDESCPROD", "CFG_ECFIMPCESTNCMDESCPROD", QStringLiteral("Imprimir CEST / NCM na descrição do produto no cupom fiscal")),
        marca("chkCFG_LANCARAUTOVENDAORIENTADA", "CFG_LANCARAUTOVENDAORIENTADA",
              QStringLiteral("Lançar os produtos de referência da Venda Orientada Automáticamente")),
    };
    // Reacts to boxes being cleared, the opposite of the first page. The dependent setting is
    // reset because its field closes at that moment: an "S" left in it would stay in force where
    // the user could no longer clear it.
    p.aoMudar = [](Edicao &e, const QString &chave) {
        if (chave == QLatin1String("CFG_DESCTRABCADASTRO") && !e.marcado(chave))
            e.definir(QStringLiteral("CFG_DESCPERMITIRAPENASCAD"), QStringLiteral("N"));
        // With the waiting list off, new products go back to "N", which is the caption "Produção".
        // Otherwise a default of "E" would stay behind in a closed field.
        if (chave == QLatin1String("CFG_ENVIITEMESPEPROD") && !e.marcado(chave))
            e.definir(QStringLiteral("CFG_PADRENVIITEMPROD"), QStringLiteral("N"));
    };
    comAjuda(p, {"ckbBKPAUTOMATICO"});
    return p;
}

// Each check here first looks at the box that switches the feature on, so an unused amount or
// folder never keeps the user from saving.
std::vector<Verificacao> checagensIV()
{
    return {
        checagem(11, "pgGeral4", "edtCFG_SANGRIAAVISOVALOR",
                 [](const Edicao &e, const Contexto &) {
                     // Zero is refused here, unlike in the quantity confirmation on the first
                     // page, where it means off. The alert has its own box for that, so a ticked
                     // alert needs a real amount.
                     return e.marcado(QStringLiteral("CFG_SANGRIAAVISO")) && numero(e.valor(QStringLiteral("CFG_SANGRIAAVISOVALOR"))) <= 0
                                ? recusa(QStringLiteral("Valor do alerta de sangria deve ser maior que zero."))
                                : std::nullopt;
                 }),
        checagem(12, "pgGeral4", "edtCFG_SANGRIABLOQUEIOVALOR",
                 [](const Edicao &e, const Contexto &) {
                     // Looks at the block's own box and amount, independently of the alert: a
                     // store may use either one alone.
                     return e.marcado(QStringLiteral("CFG_SANGRIABLOQUEIO")) && numero(e.valor(QStringLiteral("CFG_SANGRIABLOQUEIOVALOR"))) <= 0
                                ? recusa(QStringLiteral("Valor do bloqueio da venda deve ser maior que zero."))
                                : std::nullopt;
                 }),
        checagem(13, "pgGeral4", "dirBkpConfiguravel",
                 [](const Edicao &e, const Contexto &ctx) -> std::optional<Recusa> {
                     // With the copy off the folder doesn't matter, so neither a blank nor a
                     // folder that no longer exists is refused.
                     if (!e.marcado(QStringLiteral("CFG_BKPCONFIGURAVEL")))
                         return std::nullopt;
                     const QString pasta = e.valor(QStringLiteral("CFG_PATHBKPCONFIGURAVEL"));
                     // Has to come before the question to the disk, which would accept an empty
                     // path as the working directory.
                     if (vazio(pasta))
                         return recusa(QStringLiteral("Informe o caminho para realização do backup."));
                     // The context is handed on so that its own folder test, if it has one,
                     // decides in place of the disk.
                     if (!pastaExiste(ctx, pasta))
                         return recusa(QStringLiteral("Caminho Inválido. A Pasta selecionada não existe."));
                     return std::nullopt;
                 }),
    };
}

} // namespace

// Draws the 13 cells of a scale label as a picture of the current settings: C for the product
// code, Q or T for the quantity or total, 0 for unused cells and X for the last one. With the code
// at 2 with 5 digits, the quantity at 7 with 5 digits and the model "Q", it returns
// "2CCCCCQQQQQ0X".
QString ExemploEtiqueta(const Edicao &e)
{
    int v[5];
    // The order matters, as the values are used by index below: 0 and 1 are start and length of
    // the code, 2 and 3 those of the quantity or total. The decimals come last and aren't drawn.
    const char *chaves[5] = {"CFG_POSINICIALCODIGO", "CFG_QTDEDIGITOSCODIGO", "CFG_POSINICIALQTDETOTAL", "CFG_QTDEDIGITOSQTDETOTAL",
                             "CFG_QTDECASASDECQTDETOTAL"};
    for (int i = 0; i < 5; ++i) {
        const QString t = e.valor(QString::fromLatin1(chaves[i])).trimmed();
        // A single blank among the five, the decimals included, gives the picture with question
        // marks, since a half-filled setup would otherwise look like a finished one.
        if (t.isEmpty())
            return QStringLiteral("2???????????X");
        // Text that isn't a number becomes 0 here. As a length, 0 marks no cell from position 1
        // on, because the loop below ends before it starts.
        v[i] = t.toInt();
    }
    QString t = QStringLiteral("200000000000X");
    // Positions count from 1, the leading "2"; a field reaching past the last cell stops there.
    const auto marcar = [&t](int inicio, int tamanho, QChar letra) {
        // Starting at 1 at the lowest keeps the index t[i - 1] from going below zero. The end is
        // still counted from the given start: start 0 with 5 digits marks cells 1 to 4. At the
        // other end, start 10 with 6 digits would reach 15 but stops at 13, covering the X.
        for (int i = qMax(inicio, 1); i < inicio + tamanho && i <= t.size(); ++i)
            t[i - 1] = letra;
    };
    // The code is drawn first, so where the two fields overlap the second one wins. With the code
    // at 2 with 6 digits and the quantity at 7, cell 7 shows the quantity's letter, and the
    // shortened run of C reveals the overlap.
    marcar(v[0], v[1], QLatin1Char('C'));
    // The letter follows the label model: "Q" draws the quantity and any other value the total.
    marcar(v[2], v[3], e.valor(QStringLiteral("CFG_MODELOETIQUETA")).trimmed() == QLatin1String("Q") ? QLatin1Char('Q') : QLatin1Char('T'));
    return t;
}

// Builds each page and hands it over with its checks. The pages use the lookups defined above,
// which are set up during static initialisation, so this must be called after the program has
// started and not from another global's constructor.
void RegistrarPaginasGerais()
{
    registrarPagina(paginaI(), checagensI());
    registrarPagina(paginaII(), checagensII());
    // The third page goes in without a list of checks. If one of its fields ever needs a refusal,
    // the list has to be added to this call as well as written.
    registrarPagina(paginaIII());
    registrarPagina(paginaIV(), checagensIV());
}

// The single call that registers all groups of pages. The general pages go first, so "Configuração
// I" to "Configuração IV" are registered ahead of those from the four calls after them; a new
// group has to be added here to be registered with the rest.
void RegistrarPaginas()
{
    RegistrarPaginasGerais();
    RegistrarPaginasCaixa();
    RegistrarPaginasDiversas();
    RegistrarPaginasVenda();
    RegistrarPaginasIntegracao();
}

} // namespace ConfigGeral
