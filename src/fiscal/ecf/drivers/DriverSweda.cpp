/*
 * Each method carries one operation of the driver contract to its Swe1_ function in Untsweda and
 * returns the result as it came. Most are plain pass-throughs with no state kept between calls,
 * and readings come back through reference parameters. The two item methods do the real work: they
 * settle the quantity kind, the decimals of the unit price and the discount before calling
 * Swe1_RegistrarItem, and the facade's version can refuse an item without calling the library at
 * all. The helper in the unnamed namespace is shared by both, so they judge a price in the same
 * way.
 */
#include "fiscal/ecf/drivers/DriverSweda.h"

#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "fiscal/ecf/drivers/Untsweda_comum.h"

#include <QRegularExpression>

using namespace Untsweda;

namespace {
// Decimals of the unit price as the facade wrote it ("12,500" has three).
int casasDecimais(const QString &valor)
{
    // The last comma or point is taken as the decimal mark, so a thousands point before it does no
    // harm: in "1.234,50" the comma is found and two characters follow it.
    const int sep = valor.lastIndexOf(QRegularExpression(QStringLiteral("[,.]")));
    // Only the answers 3 and 2 exist. "12,500" has its comma at position 2 of 6 characters, and 6
    // - 2 - 1 = 3. "12,5", "12" and "1,2345" all give 2, because anything but exactly three
    // characters after the mark falls back to 2. A price written "1.500" counts as three decimals,
    // so a thousands point must not stand without a decimal part.
    return sep >= 0 && valor.size() - sep - 1 == 3 ? 3 : 2;
}
} // namespace

QString DriverSweda::Marca() const { return QStringLiteral("SWEDA"); }
bool DriverSweda::AnalisarRetorno(int iRetorno, bool bExibirMsg) { return Swe1_AnalisarRetorno(iRetorno, bExibirMsg); }
bool DriverSweda::AbrirPorta() { return Swe1_AbrirPorta(); }
bool DriverSweda::FecharPorta() { return Swe1_FecharPorta(); }
bool DriverSweda::VerificaECFLigado() { return Swe1_VerificaECFLigado(); }
QString DriverSweda::PathRetorno() { return Swe1_PathRetorno(); }
bool DriverSweda::AbrirCupom(const QString &sCPF_CNPJ) { return Swe1_AbrirCupom(sCPF_CNPJ); }
bool DriverSweda::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Swe1_AbrirCupomMFD(sCPF_CNPJ, sNome, sEndereco); }
bool DriverSweda::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Swe1_IdentificaConsumidor(sCPF_CNPJ, sNome, sEndereco); }

// The Sweda item takes a discount only: a surcharge on the item is not sent.
bool DriverSweda::RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &, const QString &sDesconto, const QString &, const QString &)
{
    // The kind is judged from the way the quantity is written, not from its value: "3" goes as
    // "I", while "3,000" goes as "F" although it is a whole number.
    const bool fracao = sQuantidade.contains(QLatin1Char(',')) || sQuantidade.contains(QLatin1Char('.'));
    // The discount kind is fixed to "$", so sDesconto has to be an amount here. A percentage needs
    // RegistrarItemECF, which passes the kind on. The unit and department arguments are not sent.
    return Swe1_RegistrarItem(sCodigo, sDescricao, sAliquota, fracao ? QStringLiteral("F") : QStringLiteral("I"),
                              sQuantidade, casasDecimais(sValorUnitario), sValorUnitario, QStringLiteral("$"), sDesconto);
}

// The facade's item: the Sweda library takes the quantity kind the facade judged and, on the
// item, a discount only (its kind and value as the sale gave them). A surcharge cannot go on the
// item: sent as a discount it would lower the coupon, and dropped it would register less than
// the sale, so an item with a surcharge is refused before it reaches the printer.
bool DriverSweda::RegistrarItemECF(const DadosItemECF &i)
{
    // Spaces and letter case are ignored, so " a" counts as a surcharge too. Any other text,
    // including an empty one, is treated as a discount.
    const bool acrescimo = i.sDescAcres.trimmed().toUpper() == QLatin1String("A");
    // Works on a copy, because the original text with its decimal mark is still needed for the log
    // and for the library call.
    QString digitos = i.sValorDesconto;
    digitos.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    // Only whether the amount is above zero matters, so losing the decimal mark changes nothing:
    // "1,50" becomes 150 and passes, "0,00" becomes 000 and does not. Text that is not a number
    // converts to 0 and so counts as no value.
    const bool temValor = digitos.trimmed().toLongLong() > 0;
    // Both conditions are needed. An item marked "A" with "0,00" has nothing to add to the price
    // and must still be sold, so it goes on to the call below.
    if (acrescimo && temValor) {
        // The library is not called for a refused item, so this entry is what records the reason.
        // It carries the name of the function that would have been called, followed by the kind
        // and value of the surcharge.
        Untsweda::comum::Log(QStringLiteral("Swe1_RegistrarItem"),
                      QStringLiteral("Acréscimo no item não aceito pela impressora: ") + i.sTipoDesconto + i.sValorDesconto);
        // False is the same result as a failed library call, so the caller must not count the item
        // as registered.
        return false;
    }
    // Past the check, a surcharge can only be one without value. It is sent as "$" and "0", which
    // keeps its own kind and text away from the discount arguments. For a discount of kind "%" and
    // value "10,00" both go on exactly as given. The quantity kind comes from the item and is not
    // worked out again as in RegistrarItem.
    return Swe1_RegistrarItem(i.sCodigo, i.sDescricao, i.sAliquota, i.sTipoQuantidade, i.sQuantidade,
                              casasDecimais(i.sValorUnitario), i.sValorUnitario,
                              acrescimo ? QStringLiteral("$") : i.sTipoDesconto, acrescimo ? QStringLiteral("0") : i.sValorDesconto);
}

bool DriverSweda::CancelarItem(const QString &sNumeroItem) { return Swe1_CancelarItem(sNumeroItem); }
bool DriverSweda::CancelarCupom(bool bVerificarStatus, bool bExibirMsg) { return Swe1_CancelarCupom(bVerificarStatus, bExibirMsg); }
// No number of decimals is passed with the value, unlike the item call, which has to state the
// decimals of its price.
bool DriverSweda::TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) { return Swe1_TotalizarCupom(sAcresDesc, sTipoAcresDesc, sValor); }
bool DriverSweda::EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor) { return Swe1_EfetuarFormaPagto(sFormaPagto, sValor); }
bool DriverSweda::TerminarFechatoCupom(const QString &sMensagem) { return Swe1_TerminarFechatoCupom(sMensagem); }
bool DriverSweda::FinalizarCupom(const DadosFinalizarCupomECF &Cupom) { return Swe1_FinalizarCupom(Cupom); }
bool DriverSweda::NumeroCupom(QString &sCOO) { return Swe1_NumeroCupom(sCOO); }
bool DriverSweda::SubTotalCupomFiscal(QString &sSubTotal) { return Swe1_SubTotalCupomFiscal(sSubTotal); }
// The returned bool and bErroComunicacao are separate answers, and the caller has to look at both.
bool DriverSweda::CupomFiscalAberto(bool &bErroComunicacao) { return Swe1_CupomFiscalAberto(bErroComunicacao); }
bool DriverSweda::UltimoItemVendido(int &iItem, bool bExibirMsg) { return Swe1_UltimoItemVendido(iItem, bExibirMsg); }
bool DriverSweda::AbrirGaveta() { return Swe1_AbrirGaveta(); }
bool DriverSweda::AcionaGuilhotina() { return Swe1_AcionaGuilhotina(); }
bool DriverSweda::AberturaDoDia(const QString &sValor, const QString &sFormaPagto) { return Swe1_AberturaDoDia(sValor, sFormaPagto); }
bool DriverSweda::LeituraX() { return Swe1_LeituraX(); }
bool DriverSweda::ReducaoZ(const QString &sDataMovimento) { return Swe1_ReducaoZ(sDataMovimento); }
bool DriverSweda::Sangria(const QString &sValor) { return Swe1_Sangria(sValor); }
// The payment means is sent along with the value, so here the caller's choice does reach the
// library function.
bool DriverSweda::Suprimento(const QString &sValor, const QString &sFormaPagto) { return Swe1_Suprimento(sValor, sFormaPagto); }
bool DriverSweda::AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO) { return Swe1_AbrirCupomNFV(sFormaPagto, sValor, sCOO); }
bool DriverSweda::ImprimirTextoNF(const QString &sTexto) { return Swe1_ImprimirTextoNF(sTexto); }
bool DriverSweda::FecharCupomNFV(bool bVerificarStatus) { return Swe1_FecharCupomNFV(bVerificarStatus); }
// The customer's document, name and address are all passed on, so what the caller fills in matters
// for this printer.
bool DriverSweda::EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg) { return Swe1_EstornarCNFV(sCPF_CNPJ, sNome, sEndereco, bExibirMsg); }
bool DriverSweda::ComprovanteNFNaoVinculadoAberto() { return Swe1_ComprovanteNFNaoVinculadoAberto(); }
// slValores and slFormas are handed over as they are, with no comparison of their lengths at this
// level.
bool DriverSweda::RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas) { return Swe1_RecebimentoNaoFiscal(sCPF_CNPJ, sNome, sEndereco, sIndiceTotalizador, sMensagem, slValores, slFormas); }
bool DriverSweda::CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Swe1_CancelaRecebimentoNaoFiscalMFD(sCPF_CNPJ, sNome, sEndereco); }
bool DriverSweda::RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice) { return Swe1_RetornaIndiceComprovanteNaoFiscal(sTotalizador, sIndice); }
// Gives the index as an int, whereas RetornaIndiceComprovanteNaoFiscal gives it as text.
bool DriverSweda::RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice) { return Swe1_RegistrarTotalizadorNaoFiscal(sTotalizador, iIndice); }
bool DriverSweda::RelGerencial(const QString &sTexto) { return Swe1_RelGerencial(sTexto); }
bool DriverSweda::AbrirRelGerencial() { return Swe1_AbrirRelGerencial(); }
bool DriverSweda::ImprTextoRelGerencial(const QString &sTexto) { return Swe1_ImprTextoRelGerencial(sTexto); }
bool DriverSweda::MFD_AbrirRelGerencial(const QString &sNomeRelatorio) { return Swe1_MFD_AbrirRelGerencial(sNomeRelatorio); }
bool DriverSweda::ProgramarAliquota(const QString &sAliquota) { return Swe1_ProgramarAliquota(sAliquota); }
// Both the index and the name are sent, so the caller has to choose the index.
bool DriverSweda::ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome) { return Swe1_ProgramarRelatorioGerencial(sIndice, sNome); }
bool DriverSweda::ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF) { return Swe1_ProgramarFormaPagamento(sFormaPagto, sOperacaoTEF); }
bool DriverSweda::ProgramarHorarioVerao() { return Swe1_ProgramarHorarioVerao(); }
bool DriverSweda::ProgramarArredondamento(bool bExibirMsg) { return Swe1_ProgramarArredondamento(bExibirMsg); }
bool DriverSweda::ProgramarTruncamento(bool bExibirMsg) { return Swe1_ProgramarTruncamento(bExibirMsg); }
bool DriverSweda::RetornarFormasPagtoECF(QString &sFormas) { return Swe1_RetornarFormasPagtoECF(sFormas); }
bool DriverSweda::RetornarAliquotas(QString &sAliquotas) { return Swe1_RetornarAliquotas(sAliquotas); }
bool DriverSweda::NumeroCCF(QString &sCCF) { return Swe1_NumeroCCF(sCCF); }
bool DriverSweda::NumeroGNF(QString &sGNF) { return Swe1_NumeroGNF(sGNF); }
bool DriverSweda::NumeroGRG(QString &sGRG) { return Swe1_NumeroGRG(sGRG); }
bool DriverSweda::NumeroCDC(QString &sCDC) { return Swe1_NumeroCDC(sCDC); }
bool DriverSweda::NumeroCER(const QString &sNomeRelatorio, QString &sCER) { return Swe1_NumeroCER(sNomeRelatorio, sCER); }
bool DriverSweda::ObterCRZ(QString &sCRZ) { return Swe1_ObterCRZ(sCRZ); }
bool DriverSweda::NumeroGT(QString &sGT) { return Swe1_NumeroGT(sGT); }
bool DriverSweda::NumSerie(QString &sNumSerie) { return Swe1_NumSerie(sNumSerie); }
bool DriverSweda::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) { return Swe1_NumSerieVerFirmWare(sNumSerie, sVersao); }
bool DriverSweda::NumeroECF(QString &sNumero) { return Swe1_NumeroECF(sNumero); }
bool DriverSweda::NumeroUsuario(QString &sNumero) { return Swe1_NumeroUsuario(sNumero); }
bool DriverSweda::ObterCNPJ_IE(QString &sCNPJ, QString &sIE) { return Swe1_ObterCNPJ_IE(sCNPJ, sIE); }
bool DriverSweda::ObterIM(QString &sIM) { return Swe1_ObterIM(sIM); }
bool DriverSweda::ObterRazaoSocial(QString &sRazaoSocial) { return Swe1_ObterRazaoSocial(sRazaoSocial); }
bool DriverSweda::ParamDescontoISSQN(QString &sParametro) { return Swe1_ParamDescontoISSQN(sParametro); }
bool DriverSweda::DataHoraImpressora(QString &sData, QString &sHora) { return Swe1_DataHoraImpressora(sData, sHora); }
bool DriverSweda::DataHoraReducao(QString &sData, QString &sHora) { return Swe1_DataHoraReducao(sData, sHora); }
bool DriverSweda::DataMovimento(QString &sData) { return Swe1_DataMovimento(sData); }
bool DriverSweda::VendaBruta(QString &sValor, bool bAnalisarRetorno) { return Swe1_VendaBruta(sValor, bAnalisarRetorno); }
// bDiaAberto holds the state of the day, and the returned bool is the result of the call.
// ZPendente follows the same pattern.
bool DriverSweda::DiaAberto(bool &bDiaAberto) { return Swe1_DiaAberto(bDiaAberto); }
bool DriverSweda::ZPendente(bool &bPendente) { return Swe1_ZPendente(bPendente); }
bool DriverSweda::TipoUltimoDocumento(QString &sTipo) { return Swe1_TipoUltimoDocumento(sTipo); }
bool DriverSweda::DataMovimentoUltimaReducaoMFD(QString &sData) { return Swe1_DataMovimentoUltimaReducaoMFD(sData); }
// Six string outputs are matched by position only, so an exchange of two of them would compile
// without a warning.
bool DriverSweda::DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento) { return Swe1_DadosUltimaReducaoZ(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento); }
bool DriverSweda::ObterVendaBrutaDiariaUltimaRZ(QString &sValor) { return Swe1_ObterVendaBrutaDiariaUltimaRZ(sValor); }
bool DriverSweda::MFAdicional(QString &sLetra) { return Swe1_MFAdicional(sLetra); }
// The letter is read only after the date and time succeed. When the first call fails sLetra is
// left as the caller had it, and when the second fails the first two outputs may already be set,
// so none should be used on false.
bool DriverSweda::DataHoraSB(QString &sData, QString &sHora, QString &sLetra) { return Swe1_DataHoraSB(sData, sHora) && Swe1_MFAdicional(sLetra); }

bool DriverSweda::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return Swe1_LeituraMFData(sDataInicial, sDataFinal, bCompleta); }
bool DriverSweda::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return Swe1_LeituraMFReducao(sInicial, sFinal, bCompleta); }
// The Serial variants add a file name to the range and keep it before bCompleta. The dates go on
// as text without being parsed here.
bool DriverSweda::LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) { return Swe1_LeituraMFDataSerial(sDataInicial, sDataFinal, sArquivo, bCompleta); }
bool DriverSweda::LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) { return Swe1_LeituraMFReducaoSerial(sInicial, sFinal, sArquivo, bCompleta); }
// The file name goes first in the library function but last in the contract. Since all four
// arguments are strings, only care keeps them in the right order.
bool DriverSweda::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Swe1_DownloadMFD(sArquivo, sTipo, sInicial, sFinal); }
// The library keeps its own copy of the detail memory: no range to ask for.
bool DriverSweda::DownloadMFDbinario(const QString &, const QString &, const QString &, const QString &sArquivo) { return Swe1_DownloadMFDbinario(sArquivo); }
bool DriverSweda::DownloadMFbinario(const QString &sArquivo) { return Swe1_DownloadMFbinario(sArquivo); }
// Here the order of the contract is kept, with the file after the range, unlike in DownloadMFD.
bool DriverSweda::ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) { return Swe1_ArquivoMFD(sTipo, sInicial, sFinal, sArquivo, bLeituraMF); }
// The date is passed as a QDate, so its formatting and the handling of an invalid date are left to
// the Swe1_ function.
bool DriverSweda::GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData) { return Swe1_GerarRegistrosCAT52(sArquivo, dData); }
bool DriverSweda::RelTipo60Mestre() { return Swe1_RelTipo60Mestre(); }
bool DriverSweda::RelTipo60Analitico() { return Swe1_RelTipo60Analitico(); }
