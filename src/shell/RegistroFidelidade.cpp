#include "shell/RegistroFidelidade.h"

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDia.h"
#include "core/settings/TMDSettings.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "core/settings/TMDConfigFiscal.h"
#include "loyalty/ResgateProgFide.h"
#include "loyalty/Untregrasdesconto.h"
#include "loyalty/ui/TfrmCadDesconto.h"
#include "sale/online/TMDZuntFood.h"
#include "loyalty/Untdotz.h"
#include "loyalty/Untmensprodprominva.h"
#include "loyalty/ui/TfrmMensProdPromInva.h"
#include "loyalty/ui/TfrmMenuDotz.h"
#include "loyalty/ui/TfrmLeituraMagDotz.h"
#include "loyalty/ui/TfrmRelDotz.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "sale/finalize/LeituraCartaoDotz.h"
#include "loyalty/ui/TfrmQurmComu.h"
#include "loyalty/ui/TfrmResgProgFide.h"
#include "sync/ui/TfrmMenuComunicacao.h"
#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "loyalty/CuponsDigitados.h"
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/TMDGivexProgFide.h"
#include "loyalty/TMDQurmProgFide.h"
#include "fiscal/ecf/CancelamentoCupomQueda.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/GanchosFidelidadeBalcao.h"
#include "loyalty/ui/TfrmCupomFidelidade.h"
#include "loyalty/ui/TfrmCupomFidelidadeAA.h"
#include "loyalty/ui/TfrmWSMensConsServ.h"
#include "loyalty/WsCupomPromocional.h"
#include "kiosk/GanchosCupomQuiosque.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/manual/TmdManual.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"

namespace Shell {

namespace {

// A finished sale marked for the programmes goes to each of them; what does not get through stays
// pending for the next cash operation.
void enviarVenda(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    TMDCore &m = ModuloAtual();
    const Fidelidade::ChaveVenda venda{MDIdentity(m).iLojaPadrao, CAI_DATA, VEN_CONTROLE};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VEN_QUIRM, VEN_FIDELIDADEZUNT FROM VENDA WHERE LOJ_CODIGO = :LOJ AND "
                                               "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", venda.loja}, {"DATA", venda.data}, {"VEN", venda.controle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return; // the error was shown; nothing was sent
    if (ds->Field(0).asString() == QLatin1String("S")) {
        TMDQurmProgFide cliente(m);
        (void)cliente.EnviDadosNota(venda); // a failure was told and left a pending row
    }
    if (ds->Field(1).asString() == QLatin1String("S")) {
        TMDGivexProgFide cliente(m);
        (void)cliente.EnviDadosNota(venda); // a failure was told and left a pending row
    }
}

// "999.999.999-99" from the digits of a document.
QString formatarDocumento(QString digitos)
{
    if (digitos.size() > 9)
        digitos.insert(9, QLatin1Char('-'));
    if (digitos.size() > 6)
        digitos.insert(6, QLatin1Char('.'));
    if (digitos.size() > 3)
        digitos.insert(3, QLatin1Char('.'));
    return digitos;
}

QString digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// A consumer of the programme with points and prizes on offer exchanges points on the redemption
// screen; the prizes confirmed, as (product, quantity in thousandths).
QList<QPair<int, int>> resgatarPontos(TMDQurmProgFide &cliente, int TipoVenda, const QString &ModoVenda)
{
    QList<QPair<int, int>> premios;
    const THRetoConsCli &r = cliente.g_RetoCli;
    if (!r.ub_CliFideProg || r.TotalProd() == 0 || r.ur_PontAtual <= 0)
        return premios;
    ResgateProgFide regras(r);
    // A manual note's prize has its rate confirmed as the note's items have.
    regras.ConfirmarAliquota = TmdManual::ganchos().ConfirmarAliquota.funcao();
    if (!regras.CarregarPremios(ModuloAtual()) || regras.premios().empty())
        return premios;
    cliente.g_ProdSele.LimparProd();
    if (!TfrmResgProgFide::ExibirForm(regras, cliente.g_ProdSele, TipoVenda, ModoVenda))
        return premios;
    for (int i = 0; i < cliente.g_ProdSele.TotalProd(); ++i)
        premios.append({cliente.g_ProdSele.RetoProd(i)->ui_Prod, cliente.g_ProdSele.RetoProd(i)->ui_Quant});
    return premios;
}

// Givex's consultation of a document: a document it does not know is registered; the consumer's
// balance is kept for the payment. False when the consumer is not identified (a failed
// registration was told).
bool consultarGivex(TMDCore &m, const QString &documento)
{
    TMDGivexProgFide cliente(m);
    cliente.g_ConsCli.us_Doc = documento;
    MDIdentity(m).gr_ValoDispResg = 0;
    const TRetoConsCli r = cliente.ConsCli();
    if (r == TRetoConsCli::rcFalse)
        return false;
    if (r == TRetoConsCli::rcDocuNaoFide && !cliente.CadaDocuClie()) {
        Avisos::aviso(QStringLiteral("Não foi possível cadastrar o cliente no programa fidelidade da Givex.  Motivo: ")
                      + cliente.g_RetoXML.us_MensagemErro);
        return false;
    }
    // The consumer's balance, offered as a discount when the sale is paid.
    bool numero = false;
    const double saldo = cliente.g_RetoXML.us_SaldoPontos.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    MDIdentity(m).gr_ValoDispResg = numero ? saldo : 0;
    return true;
}

// The consumer of the sale that starts, for each programme that is on (Quirm, then Givex): the
// document asked and the programme consulted (Givex registers a document it does not know yet);
// unless the programme refused the consumer, the prizes redeemed are launched by the sale module
// (which opens the sale) and the sale is marked.
void identificarFidelidadeVenda(int TipoVenda, const QString &ModoVenda, int DOI_CODIGO, const QString &Documento,
                                const std::function<bool(const QList<QPair<int, int>> &)> &LancarPremios)
{
    TMDCore &m = ModuloAtual();
    for (const TTpProgFide tipo : {TTpProgFide::tpfQuirm, TTpProgFide::tpfGivex}) {
        if (!Fidelidade::ProgramaLigado(m, tipo))
            continue;
        const auto c = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = TipoVenda, .TipoDoc = DOI_CODIGO,
                                                                .sDoc = formatarDocumento(digitos(Documento)),
                                                                .CupomFidelidade = true, .ls_NomeProgFide = QStringLiteral("Zunt")});
        const QString documento = c ? digitos(c->sDoc) : QString();
        if (documento.isEmpty())
            continue;
        QList<QPair<int, int>> premios; // the prizes redeemed, launched as the sale opens
        if (tipo == TTpProgFide::tpfQuirm) {
            TMDQurmProgFide cliente(m);
            cliente.g_ConsCli.us_Doc = documento;
            if (cliente.ConsCli(TipoVenda, ModoVenda) == TRetoConsCli::rcFalse)
                continue;
            premios = resgatarPontos(cliente, TipoVenda, ModoVenda);
        } else if (!consultarGivex(m, documento)) {
            continue;
        }
        ClientDataSet &venda = MDVenda->cdsVenda;
        if (!LancarPremios(premios) || !venda.Active()) { // each refused prize was told
            Avisos::aviso(QStringLiteral("A venda não pôde ser aberta: ela não será contabilizada no Programa de Fidelidade Zunt."));
            return;
        }
        venda.Edit();
        if (tipo == TTpProgFide::tpfQuirm) {
            venda.setValue(QStringLiteral("VEN_QUIRM"), QStringLiteral("S"));
            venda.setValue(QStringLiteral("VEN_QUIRMCPFCNPJ"), documento);
        } else {
            venda.setValue(QStringLiteral("VEN_FIDELIDADEZUNT"), QStringLiteral("S"));
            venda.setValue(QStringLiteral("VEN_FIDELIDADECPFCNPJ"), documento);
        }
        venda.Post();
    }
}

// The counter sale that starts: its consumer, the counter module launching the prizes.
void identificarFidelidade(int TipoVenda, const QString &ModoVenda)
{
    TmdBalcao *bal = TmdBalcao::instancia();
    if (!bal)
        return;
    identificarFidelidadeVenda(TipoVenda, ModoVenda, bal->iDOI_CODIGO, bal->sDOC_DOCUMENTO, [&](const QList<QPair<int, int>> &premios) {
        (void)bal->LanctoItemProgFidelidade(ModoVenda, &premios); // each refused prize was told
        return bal->bVendaAberta;
    });
}

// The consumer of the points programme for the sale of a table (or card, or delivery), loaded or
// about to open: the document asked and consulted, and the prizes redeemed given back for the
// sale module to launch. The document, which the caller marks the sale with, unless the
// programme refused it.
QString identificarConsumidor(int TipoVenda, const QString &ModoVenda, int DOI_CODIGO, const QString &Documento,
                              QList<QPair<int, int>> &Premios)
{
    TMDCore &m = ModuloAtual();
    if (!Fidelidade::ProgramaLigado(m, TTpProgFide::tpfQuirm))
        return {};
    const auto c = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = TipoVenda, .TipoDoc = DOI_CODIGO,
                                                            .sDoc = formatarDocumento(digitos(Documento)), .CupomFidelidade = true,
                                                            .ls_NomeProgFide = QStringLiteral("Zunt")});
    const QString documento = c ? digitos(c->sDoc) : QString();
    if (documento.isEmpty())
        return {};
    TMDQurmProgFide cliente(m);
    cliente.g_ConsCli.us_Doc = documento;
    if (cliente.ConsCli(TipoVenda, ModoVenda) == TRetoConsCli::rcFalse)
        return {};
    Premios = resgatarPontos(cliente, TipoVenda, ModoVenda);
    return documento;
}

// The Givex consumer of a tab card's sale, loaded or about to open: the document asked and
// consulted. The document, which the caller marks the sale with, unless the programme refused it.
QString identificarGivex(int TipoVenda, const QString &, int DOI_CODIGO, const QString &Documento)
{
    TMDCore &m = ModuloAtual();
    if (!Fidelidade::ProgramaLigado(m, TTpProgFide::tpfGivex))
        return {};
    const auto c = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = TipoVenda, .TipoDoc = DOI_CODIGO,
                                                            .sDoc = formatarDocumento(digitos(Documento)), .CupomFidelidade = true,
                                                            .ls_NomeProgFide = QStringLiteral("Zunt")});
    const QString documento = c ? digitos(c->sDoc) : QString();
    if (documento.isEmpty() || !consultarGivex(m, documento))
        return {};
    return documento;
}

// The coupons the open sale holds already.
QList<int> cuponsDaVenda()
{
    QList<int> naVenda;
    ClientDataSet &cds = MDVenda->cdsVendaCupomFidelidade;
    if (cds.Active())
        for (cds.First(); !cds.Eof(); cds.Next())
            naVenda << int(cds.FieldByName(QStringLiteral("CUP_CONTROLE")).asInteger());
    return naVenda;
}

// The counter sale that starts: the option products of the coupons typed. The coupon screen is no
// part of the launch: the touch screen opens it among its start-of-sale screens (the keyboard
// screen and the kiosk have none), and the coupon tile opens it on demand.
QList<int> produtosCuponsBalcao(const QString &)
{
    return CuponsDigitados::instancia().ProdutosLancar();
}

// The typed coupons (and those parked before the sale) go into the open sale, stored with it and
// consumed; without an open sale they are parked until one opens.
void transferirCupons(bool VendaAberta, int VEN_CONTROLE)
{
    TMDCore &m = ModuloAtual();
    CuponsDigitados &lista = CuponsDigitados::instancia();
    ClientDataSet &cds = MDVenda->cdsVendaCupomFidelidade;
    if (!VendaAberta || VEN_CONTROLE <= 0 || !cds.Active()) {
        (void)lista.Estacionar(m, QDateTime::currentDateTime()); // a coupon that could not be marked was told
        return;
    }
    const auto acrescentar = [&](int CUP_CONTROLE, const QString &gerente) {
        cds.Append();
        cds.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity(m).iLojaPadrao);
        // The sale's own cash date: a table loaded from an earlier open day keeps it.
        const QDate data = MDVenda->cdsVenda.Active() ? MDVenda->cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate() : QDate();
        cds.setValue(QStringLiteral("CAI_DATA"), data.isValid() ? data : MDIdentity(m).dCAI_DATA);
        cds.setValue(QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE);
        cds.setValue(QStringLiteral("CUP_CONTROLE"), CUP_CONTROLE);
        cds.setValue(QStringLiteral("VCP_USUGERENTE"), gerente.isEmpty() ? SqlValue() : SqlValue(gerente));
        cds.Post();
    };
    for (const CupomParqueado &c : lista.RetirarParqueados())
        acrescentar(c.CUP_CONTROLE, c.VCP_USUGERENTE); // consumed already when parked
    for (const CupomDigitado &c : lista.Retirar()) {
        acrescentar(c.CUP_CONTROLE, c.VCP_USUGERENTE);
        if (!CupomPromocional::AlterarStatusCupom(m, c.CUP_CONTROLE, true))
            Avisos::aviso(QStringLiteral("O cupom promocional ") + c.sCupom + QStringLiteral(" não pôde ser marcado como utilizado."));
    }
}

} // namespace

void LigarFidelidadeVenda(TMDVenda &Venda)
{
    Venda.aoAlterarStatusCupom = [&Venda](bool consumido) {
        ClientDataSet &cds = Venda.cdsVendaCupomFidelidade;
        for (cds.First(); !cds.Eof(); cds.Next())
            if (!CupomPromocional::AlterarStatusCupom(ModuloAtual(), int(cds.FieldByName(QStringLiteral("CUP_CONTROLE")).asInteger()),
                                                      consumido))
                Avisos::aviso(QStringLiteral("O cupom promocional não pôde ser marcado como utilizado."));
    };
}

void LigarFidelidade()
{
    AberturaServicos::instancia().enviarFidelidade = [] { Fidelidade::EnviVendProgFideTodos(ModuloAtual()); };
    // The coupon promotions whose option products the store lacks, shown once the opening is confirmed.
    AberturaServicos::instancia().veriProdOpcaProm = [](const QDate &data) {
        QStringList linhas;
        if (PromocaoOpcao::VeriProdOpcaProm(ModuloAtual(), data, linhas) && !linhas.isEmpty())
            TfrmMensProdPromInva::Exibir(linhas);
    };
    // The day close sends the file-based programme's pending days without asking.
    AtualizacaoDiariaServicos::instancia().exportarFidelidade = [](int Loja) {
        TMDCore &m = ModuloAtual();
        if (MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) > 0)
            (void)Untdotz::GerarArqFidelidadeDataNaoExportada(m, Loja, true); // each failure was told
    };
    GanchosComunicacao::instancia().comunicacaoFidelidade = [] { (void)TfrmQurmComu::ExibirForm(); };
    GanchosComunicacao::instancia().menuDotz = [](const QColor &Cor, const QColor &CorDestaque) { TfrmMenuDotz::ExibirForm(Cor, CorDestaque); };
    TfrmRelDotz::Ganchos::instancia().visualizarRelatorio = [](const QString &arquivo, const QString &titulo, const QString &nome) {
        TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QString(), titulo, nome);
    };
    // The Dotz card swiped at the consumer dialogs of the payment step.
    GanchosLeituraDotz::instancia().LeituraMagDotz = [](int VEN_CONTROLE, QString &Cartao) {
        return TfrmLeituraMagDotz::ExibirForm(VEN_CONTROLE, Cartao);
    };
    // The discount menu of the configuration menu, and the delivery rules told to the online platform.
    MenuConfiguracao::registrar({25, QStringLiteral("btnCadDesconto"), QStringLiteral("Desconto"), [] { TfrmMenuDesconto::ExibirForm(); },
                                 [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; }});
    Untregrasdesconto::Ganchos::instancia().EnviRequProdDesc = [](const QStringList &linhas, QStringList &retorno) {
        return TMDZuntFood::instancia().EnviRequProdDesc(linhas, retorno);
    };
    GanchosFechamento::instancia().EnviarFidelidade = &enviarVenda;
    auto &balcao = CancelamentoCupomBalcao::Ganchos::instancia();
    balcao.VeriVendQurmTran = [](int controle, const QDate &data) {
        return Fidelidade::VeriVendQurmTran(ModuloAtual(), controle, data);
    };
    balcao.CancelarVendaCupomFidelidade = [](const QDate &data, int controle) {
        TMDCore &m = ModuloAtual();
        if (!Fidelidade::CancelarVendaCupomFidelidade(m, {MDIdentity(m).iLojaPadrao, data, controle}))
            Avisos::aviso(QStringLiteral("Os cupons promocionais da venda cancelada não puderam ser liberados."));
    };
    // A sale cancelled with its NFC-e or SAT document gives the same back.
    auto &nfc = CancelamentoVendaNFC::Ganchos::instancia();
    nfc.VeriVendQurmTran = balcao.VeriVendQurmTran;
    nfc.CancelarVendaCupomFidelidade = balcao.CancelarVendaCupomFidelidade;
    // So does a counter cancellation the start's recovery completes.
    Untecf::GanchosCancelamentoQueda::instancia().CancelarVendaCupomFidelidade = balcao.CancelarVendaCupomFidelidade;
    TmdMesa::Ganchos::instancia().CancelarVendaCupomFidelidade = balcao.CancelarVendaCupomFidelidade;
    GanchosFidelidadeBalcao::instancia().IdentificarFidelidade = &identificarFidelidade;
    GanchosFidelidadeBalcao::instancia().CuponsGrupo = [](int VEN_CONTROLE) {
        TMDCore &m = ModuloAtual();
        CuponsDigitados &lista = CuponsDigitados::instancia();
        lista.VeriCupoFideLanc(m);
        (void)TfrmCupomFidelidade::ExibirForm(VEN_CONTROLE, QStringLiteral("TS"), cuponsDaVenda());
        return !lista.ProdutosLancar().isEmpty();
    };
    // The notice shown while the head office is asked about a coupon code.
    WsCupomPromocional::Ganchos::instancia().aguarde = [](const QString &tipoTela, bool exibir) {
        if (exibir)
            TfrmWSMensConsServ::ExibirForm(tipoTela);
        else
            TfrmWSMensConsServ::Fechar();
    };
    // The kiosk's fan-club banner opens the kiosk's own coupon entry.
    GanchosCupomQuiosque::instancia().CupomFidelidadeAA = [](int VEN_CONTROLE, Currency total, int idioma, const QString &modo) {
        return TfrmCupomFidelidadeAA::ExibirForm(VEN_CONTROLE, total, idioma, modo, cuponsDaVenda());
    };
    auto &bal = TmdBalcao::ganchos();
    bal.UtilizaProgramaFidelidade = [](int TipoVenda, bool Automatico) {
        return CupomPromocional::UtilizaProgramaFidelidade(ModuloAtual(), TipoVenda, Automatico);
    };
    bal.ProdutosCupons = &produtosCuponsBalcao;
    bal.TransferirCupons = [](bool VendaAberta, const QList<int> &Recusados) {
        CuponsDigitados::instancia().Descartar(Recusados);
        TmdBalcao *b = TmdBalcao::instancia();
        transferirCupons(VendaAberta, b ? b->iVEN_CONTROLE : 0);
    };
    // The manual notes: their own sale type, the screen opened before the note exists.
    auto &manual = TmdManual::ganchos();
    manual.UtilizaProgramaFidelidade = bal.UtilizaProgramaFidelidade;
    manual.ProdutosCupons = [] { return CuponsDigitados::instancia().ProdutosLancar(); };
    manual.TransferirCupons = &transferirCupons;
    manual.AbrirCupons = [](int VEN_CONTROLE) {
        (void)TfrmCupomFidelidade::ExibirForm(VEN_CONTROLE, QStringLiteral("TS"), cuponsDaVenda());
    };
    // The table (and the other sales that take up a loaded sale) ask the same of the programmes.
    auto &venda = GanchosFidelidadeVenda::instancia();
    venda.IdentificarConsumidor = &identificarConsumidor;
    venda.IdentificarGivex = &identificarGivex;
    venda.IdentificarFidelidade = &identificarFidelidadeVenda;
    venda.UtilizaProgramaFidelidade = bal.UtilizaProgramaFidelidade;
    venda.AbrirCupons = manual.AbrirCupons;
    venda.ProdutosCupons = manual.ProdutosCupons;
    venda.TransferirCupons = [](bool VendaAberta, int VEN_CONTROLE, const QList<int> &Recusados) {
        CuponsDigitados::instancia().Descartar(Recusados);
        transferirCupons(VendaAberta, VEN_CONTROLE);
    };
    venda.LimparCupons = [] { CuponsDigitados::instancia().cdsCupomFidelidade.clear(); };
    venda.VeriFechTelaCupoFide = [] { return CuponsDigitados::instancia().VeriFechTelaCupoFide(ModuloAtual()); };
    bal.AntesAbrirCupom = [] { CuponsDigitados::instancia().VeriCupoFideLancAntesAbrirCupo(ModuloAtual(), QDateTime::currentDateTime()); };
    venda.AntesAbrirCupom = bal.AntesAbrirCupom;
    venda.CancelarVendaCupomFidelidade = balcao.CancelarVendaCupomFidelidade;
}

} // namespace Shell
