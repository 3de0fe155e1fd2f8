// What the cash reports show and where they go, how withdrawals print, and the store's
// certificate for its fiscal files.
#include "backoffice/config/geral/Campos.h"
#include "backoffice/config/geral/Paginas.h"
#include "backoffice/config/geral/PaginasIntegracao.h"

namespace ConfigGeral {

using namespace Campos;

namespace {

// Which cancellations of a sale mode a report lists.
Campo cancelamentos(const char *controle, const char *chave, const QString &legenda)
{
    // The caption and the stored value are paired by position, so the fourth item, "IMPRIMIR
    // AMBOS", is saved as "3". Insert or move an item in both lists together; a shift in only one
    // would give the codes already stored another meaning. The ten cancellation fields of the two
    // report pages below share these four codes.
    return lista(controle, chave, legenda,
                 {QStringLiteral("NÃO IMPRIMIR"), QStringLiteral("IMPRIMIR SOMENTE OS ITENS EXCLUÍDOS"),
                  QStringLiteral("IMPRIMIR SOMENTE OS ITENS DE CUPOM CANCELADO"),
                  QStringLiteral("IMPRIMIR AMBOS (ITENS EXCLUÍDOS E ITENS DE CUPOM CANCELADO)")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

// Captions used by more than one report page, so that the same option reads the same on each. They
// are namespace-scope objects, and C++ does not fix their construction order against statics of
// other source files. The pages that copy them are therefore built inside functions, when
// registration is called, and not in static initialisers.
const QString kFiscal = QStringLiteral("Imprimir na impressora fiscal (relatório gerencial)");
const QString kDebito = QStringLiteral("Imprimir produto agrupado por finalizador do tipo débito");
const QString kFlash = QStringLiteral("Imprimir flash de estoque");
const QString kEntrada = QStringLiteral("Imprimir entrada de estoque (recebimento)");
const QString kZerados = QStringLiteral("Exibir valores zerados");
const QString kResumoGrupo = QStringLiteral("Imprimir resumo de movimentação por grupo de produto");

// Builds the page afresh on each call and hands it over by value; nothing is kept here between
// calls.
Pagina reducao()
{
    Pagina p;
    p.objeto = QStringLiteral("pgReducao");
    p.titulo = QStringLiteral("Redução de Caixa");
    // The first argument names the control, the second the settings key, and the two need not
    // match: "cbxCFG_REDCXCANCMAN" edits CFG_REDCXCANCMAN while its neighbours drop the "CFG_"
    // part. Focus and help go by the control, values and rules by the key, as in the rule that
    // ties the zero-values box to CFG_REDCXEXIBVLR.
    p.campos = {
        marca("ckbREDCXEXIBVLR", "CFG_REDCXEXIBVLR", QStringLiteral("Exibir valores")),
        comRegra(marca("ckbREDCXVLRZERADO", "CFG_REDCXVLRZERADO", kZerados), quando("CFG_REDCXEXIBVLR")),
        marca("ckbREDCXFISCAL", "CFG_REDCXFISCAL", kFiscal),
        marca("ckbREDCXIMPRFLASHESTOQUE", "CFG_REDCXIMPRFLASHESTOQUE", kFlash),
        marca("ckbREDCXIMPPRODFINDEBITO", "CFG_REDCXIMPPRODFINDEBITO", kDebito),
        marca("ckbREDCXIMPRENTRADAESTOQUE", "CFG_REDCXIMPRENTRADAESTOQUE", kEntrada),
        marca("ckbREDCXIMPRPERDAESTOQUE", "CFG_REDCXIMPRPERDAESTOQUE", QStringLiteral("Imprimir perda de estoque")),
        cancelamentos("cbxREDCXCANCBAL", "CFG_REDCXCANCBAL", QStringLiteral("Cancelamento de venda balcão")),
        cancelamentos("cbxREDCXCANCDEL", "CFG_REDCXCANCDEL", QStringLiteral("Cancelamento de venda delivery")),
        cancelamentos("cbxREDCXCANCMES", "CFG_REDCXCANCMES", QStringLiteral("Cancelamento de venda mesa")),
        cancelamentos("cbxREDCXCANCCAR", "CFG_REDCXCANCCAR", QStringLiteral("Cancelamento de venda cartão")),
        cancelamentos("cbxCFG_REDCXCANCMAN", "CFG_REDCXCANCMAN", QStringLiteral("Cancelamento de NF. manual")),
    };
    // Every field of this page has help, so the set is gathered from the fields themselves and a
    // field added above joins it without another edit. This has to run after the fields are
    // assigned, otherwise the set would be empty.
    QSet<QString> ajuda;
    for (const Campo &c : p.campos)
        ajuda << c.controle;
    comAjuda(p, ajuda);
    return p;
}

Pagina fechamento()
{
    Pagina p;
    p.objeto = QStringLiteral("pgFechamento");
    p.titulo = QStringLiteral("Fechamento de Caixa / Caixa por Abertura");
    const QString auto_ = QStringLiteral("Salvamento automático");
    // Three key families meet here: FECCX for the closing, CXABER for the report per opening and
    // FECH for some later extras. A control's name is no guide to its key or kind:
    // "ckbFECHFALTCAIXFECHA" stores CFG_FECHIMPRVALEFALTCAIXA, and
    // "edtCFG_SALVARFECHAMENTOINTEGRACAO" is a check box. The folder at the end hangs on the
    // automatic-saving box, the same key the save check reads.
    p.campos = {
        marca("ckbFECCXEXIBCONT", "CFG_FECCXEXIBCONT", QStringLiteral("Exibir contagem de numerários")),
        marca("ckbFECCXVLRZERADO", "CFG_FECCXVLRZERADO", kZerados),
        marca("ckbFECCXFISCAL", "CFG_FECCXFISCAL", kFiscal),
        marca("ckbFECCXIMPRFLASHESTOQUE", "CFG_FECCXIMPRFLASHESTOQUE", kFlash),
        marca("ckbFECCXIMPPRODFINDEBITO", "CFG_FECCXIMPPRODFINDEBITO", kDebito),
        marca("ckbFECCXIMPRENTRADAESTOQUE", "CFG_FECCXIMPRENTRADAESTOQUE", kEntrada),
        marca("ckbFECCXIMPRPERDAESTOQUE", "CFG_FECCXIMPRPERDAESTOQUE", QStringLiteral("Imprimir perda de estoque")),
        marca("ckbFECCXIMPRRESUMOMOVGRUPO", "CFG_FECCXIMPRRESUMOMOVGRUPO", kResumoGrupo),
        marca("ckbCXABERFISCAL", "CFG_CXABERFISCAL",
              QStringLiteral("Imprimir o relatório caixa por abertura na impressora fiscal (relatório gerencial)")),
        marca("ckbCXABERVLRZERADO", "CFG_CXABERVLRZERADO", QStringLiteral("Exibir valores zerados no caixa por abertura")),
        cancelamentos("cbxFECCXCANCBAL", "CFG_FECCXCANCBAL", QStringLiteral("Cancelamento de venda balcão")),
        cancelamentos("cbxFECCXCANCDEL", "CFG_FECCXCANCDEL", QStringLiteral("Cancelamento de venda delivery")),
        cancelamentos("cbxFECCXCANCMES", "CFG_FECCXCANCMES", QStringLiteral("Cancelamento de venda mesa")),
        cancelamentos("cbxFECCXCANCCAR", "CFG_FECCXCANCCAR", QStringLiteral("Cancelamento de venda cartão")),
        cancelamentos("cbxCFG_FECCXCANCMAN", "CFG_FECCXCANCMAN", QStringLiteral("Cancelamento de NF. manual")),
        doEscritorio(marca("ckbCFG_FECCXVALIDARTOTFINATEF", "CFG_FECCXVALIDARTOTFINATEF",
                           QStringLiteral("Validar total das formas de pagamento eletrônicas na contagem de numerários"))),
        marca("ckbCFGFECCXNAOIMPRIMIR", "CFG_FECCXNAOIMPRIMIR", QStringLiteral("Não exibir/imprimir o relatório de fechamento de caixa ")),
        marca("ckbFECHFALTCAIXFECHA", "CFG_FECHIMPRVALEFALTCAIXA", QStringLiteral("Imprimir vale de falta de caixa no fechamento")),
        marca("edtCFG_SALVARFECHAMENTOINTEGRACAO", "CFG_SALVARFECHAMENTOINTEGRACAO", QStringLiteral("Salvar o relatório de fechamento para integração")),
        marca("ckbImpRelaFatuMeiaHora", "CFG_FECHIMPRFATUMEIAHORA", QStringLiteral("Imprimir relatório de faturamento à cada 1/2 hora")),
        marca("ckbFECCXSALVARAUTOMATICAMENTE", "CFG_FECCXSALVARAUTOMATICAMENTE",
              QStringLiteral("Salvar o relatório de fechamento de caixa automaticamente")),
        comRegra(pasta("dirFECCXPATHSALVAR", "CFG_FECCXPATHSALVARREL",
                       QStringLiteral("Caminho para salvar o arquivo de relatório de fechamento de caixa"), auto_),
                 quando("CFG_FECCXSALVARAUTOMATICAMENTE")),
    };
    // Listed by hand because four fields have no entry: the electronic-payment validation, the
    // shortage voucher, the saving for integration and the half-hourly billing. The names are
    // plain strings, so renaming a control above has to be repeated here.
    comAjuda(p, {"ckbCXABERFISCAL", "ckbCXABERVLRZERADO", "ckbFECCXEXIBCONT", "ckbFECCXVLRZERADO", "ckbFECCXIMPRFLASHESTOQUE",
                 "ckbFECCXIMPPRODFINDEBITO", "ckbFECCXFISCAL", "cbxFECCXCANCBAL", "cbxFECCXCANCDEL", "cbxFECCXCANCMES",
                 "cbxFECCXCANCCAR", "cbxCFG_FECCXCANCMAN", "ckbFECCXIMPRRESUMOMOVGRUPO", "ckbCFGFECCXNAOIMPRIMIR",
                 "ckbFECCXIMPRENTRADAESTOQUE", "ckbFECCXIMPRPERDAESTOQUE", "ckbFECCXSALVARAUTOMATICAMENTE", "dirFECCXPATHSALVAR"});
    return p;
}

// The number 45 places this check among those of all pages, whatever the order of registration.
// The page name must equal the `objeto` set in fechamento(), since a refusal uses it to show the
// page; the folder field is the default focus.
std::vector<Verificacao> checagensFechamento()
{
    return {
        checagem(45, "pgFechamento", "dirFECCXPATHSALVAR",
                 [](const Edicao &e, const Contexto &ctx) -> std::optional<Recusa> {
                     // The folder matters only while automatic saving is on. With the box cleared,
                     // a path left from earlier, even one whose folder is gone, does not block the
                     // save.
                     if (!e.marcado(QStringLiteral("CFG_FECCXSALVARAUTOMATICAMENTE")))
                         return std::nullopt;
                     const QString pasta = e.valor(QStringLiteral("CFG_FECCXPATHSALVARREL"));
                     // Tested before the folder's existence so that a blank path gets the request
                     // to fill it in and not the invalid-path message. This refusal names the
                     // check box and so overrides the default focus: the operator can also turn
                     // automatic saving off there.
                     if (vazio(pasta))
                         return recusa(QStringLiteral("Preencha o campo CAMINHO PARA SALVAR O ARQUIVO DE RELATÓRIO DE FECHAMENTO DE CAIXA."),
                                       QStringLiteral("ckbFECCXSALVARAUTOMATICAMENTE"));
                     // The context goes along because a caller may supply its own folder test in
                     // place of the file system's. No control is named, so the focus falls to the
                     // folder field. A missing folder is refused, not created.
                     if (!pastaExiste(ctx, pasta))
                         return recusa(QStringLiteral("Caminho inválido. A pasta selecionada não existe."));
                     return std::nullopt;
                 }),
    };
}

Pagina caixaDiario()
{
    Pagina p;
    p.objeto = QStringLiteral("pgCaixaDiario");
    p.titulo = QStringLiteral("Caixa Diário");
    // Stock losses and stock entries are worded slightly differently on this page, which is why
    // their captions are written out instead of taken from the shared constants.
    p.campos = {
        marca("ckbCXDIARFISCAL", "CFG_CXDIARFISCAL", kFiscal),
        marca("ckbCXDIARIMPPRODFINDEBITO", "CFG_CXDIARIMPPRODFINDEBITO", kDebito),
        marca("ckbCXDIARIMPRPERDAESTOQUE", "CFG_CXDIARIMPRPERDAESTOQUE", QStringLiteral("Imprimir perdas de estoque")),
        marca("ckbCXDIARIMPRENTRADAESTOQUE", "CFG_CXDIARIMPRENTRADAESTOQUE", QStringLiteral("Imprimir entrada de estoque (Recebimento)")),
        marca("ckbCXDIARIMPRRESUMOMOVGRUPO", "CFG_CXDIARIMPRRESUMOMOVGRUPO", kResumoGrupo),
        marca("ckbCXDIARVLRZERADO", "CFG_CXDIARVLRZERADO", kZerados),
        marca("edtCFG_SALVARCAIXADIARIOINTEGRACAO", "CFG_SALVARCAIXADIARIOINTEGRACAO", QStringLiteral("Salvar o relatório de caixa diário para integração")),
    };
    // The saving for integration is the one field of this page left out of the help list.
    comAjuda(p, {"ckbCXDIARFISCAL", "ckbCXDIARVLRZERADO", "ckbCXDIARIMPPRODFINDEBITO", "ckbCXDIARIMPRRESUMOMOVGRUPO",
                 "ckbCXDIARIMPRENTRADAESTOQUE", "ckbCXDIARIMPRPERDAESTOQUE"});
    return p;
}

Pagina sangria()
{
    Pagina p;
    p.objeto = QStringLiteral("pgSangSupr");
    p.titulo = QStringLiteral("Sangria / Suprimento");
    // The number of copies is held between 1 and 5, so a typed 7 is taken as 5. An erased number
    // stays empty instead of becoming 1, and this page registers no save check that would refuse
    // it.
    p.campos = {
        inteiro("edtCFG_NUMEROVIASSANGRIA", "CFG_NUMEROVIASSANGRIA", QStringLiteral("Qtde de Vias a serem Impressas"), 1, 5),
        marca("chkCFG_NAOPERMITIRSANGRIAFUNDOCAIXA", "CFG_NAOPERMITIRSANGRIAFUNDOCAIXA",
              QStringLiteral("Não permitir realizar sangria de fundo inicial de troco")),
    };
    return p;
}

Pagina paf()
{
    Pagina p;
    p.objeto = QStringLiteral("pgPAF");
    p.titulo = QStringLiteral("PAF");
    // The certificate is chosen with the electronic-invoice pages; here it is shown and can be cleared.
    p.campos = {
        texto("edtCFG_PAFFISCOCERTIFICADO", "CFG_PAFFISCOCERTIFICADO", QStringLiteral("Número de série do certificado"), 0,
              QStringLiteral("Certificado Digital"), Tipo::Leitura),
    };
    // Has to follow the assignment of the fields, which replaces the whole list and would drop a
    // field appended earlier.
    acrescentarCertificado(p);
    return p;
}

} // namespace

// Calling this again replaces the five pages instead of doubling them, because registration goes
// by the page object. Only the closing page brings a save check. The order of the calls does not
// set the order of the page tree, which has a fixed list of its own.
void RegistrarPaginasCaixa()
{
    registrarPagina(reducao());
    registrarPagina(fechamento(), checagensFechamento());
    registrarPagina(caixaDiario());
    registrarPagina(sangria());
    registrarPagina(paf());
}

} // namespace ConfigGeral
