/*
 * Adapts the DriverECF contract to the Elg_ functions of the Untelgin namespace. Most methods are
 * plain forwards: arguments and output references go through in the contract's order, and the
 * function's bool comes back unchanged. The exceptions reshape the call: RegistrarItem chooses the
 * kind of discount, DataHoraSB joins two reads, DownloadMFD reorders its arguments,
 * DownloadMFDbinario drops the range, and the two CAT-52 methods share one function. The methods
 * here keep no state of their own between calls.
 */
#include "fiscal/ecf/drivers/DriverElgin.h"

#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untelgin.h"

using namespace Untelgin;

QString DriverElgin::Marca() const { return QStringLiteral("ELGIN"); }
// Takes a return code the caller already holds, with bExibirMsg passed on as the caller's choice
// about showing a message.
bool DriverElgin::AnalisarRetorno(int iRetorno, bool bExibirMsg) { return Elg_AnalisarRetorno(iRetorno, bExibirMsg); }
bool DriverElgin::VerificaECFLigado() { return Elg_VerificaECFLigado(); }
QString DriverElgin::PathRetorno() { return Elg_PathRetorno(); }
bool DriverElgin::AbrirCupom(const QString &sCPF_CNPJ) { return Elg_AbrirCupom(sCPF_CNPJ); }
bool DriverElgin::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Elg_AbrirCupomMFD(sCPF_CNPJ, sNome, sEndereco); }
bool DriverElgin::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Elg_IdentificaConsumidor(sCPF_CNPJ, sNome, sEndereco); }

// The Elgin item takes no surcharge; a discount the sale gives goes as an amount, otherwise the
// item carries "%" and "0".
bool DriverElgin::RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &, const QString &sDesconto, const QString &, const QString &sUnidade)
{
    // Works on a copy, because the discount goes to the library with its separators as the sale
    // wrote them; the digits serve just for the test below.
    QString digitos = sDesconto;
    // Both separators go, since toLongLong rejects a text that still holds one: "1.234,56" becomes
    // "123456" and "0,00" becomes "000".
    digitos.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    // Only the sign of the number matters here, not its scale: "0,05" gives 5 and counts as a
    // discount, "0,00" gives 0 and does not. Empty, non-numeric or overflowing text makes
    // toLongLong return 0, and a negative amount fails the test too, so these go out as no
    // discount.
    const bool desconto = digitos.trimmed().toLongLong() > 0;
    // The kind and the value hang on the same flag and must change together: "1,50" travels as "$"
    // with "1,50", while "0" travels as "%" with "0". Designated initialisers have to follow the
    // order in which the structure declares its fields. The department index, like the surcharge,
    // is an unnamed parameter and is not passed on.
    return Elg_RegistrarItem({.sCodigo = sCodigo,
                              .sDescricao = sDescricao,
                              .sAliquota = sAliquota,
                              .sQuantidade = sQuantidade,
                              .sValorUnitario = sValorUnitario,
                              .sTipoDesconto = desconto ? QStringLiteral("$") : QStringLiteral("%"),
                              .sDesconto = desconto ? sDesconto : QStringLiteral("0"),
                              .sUnidade = sUnidade});
}

// The base CancelarItemQuantidade ends here with its quantity dropped, so by that route a request
// to cancel part of an item arrives as the item number alone.
bool DriverElgin::CancelarItem(const QString &sNumeroItem) { return Elg_CancelarItem(sNumeroItem); }
bool DriverElgin::CancelarCupom(bool bVerificarStatus, bool bExibirMsg) { return Elg_CancelarCupom(bVerificarStatus, bExibirMsg); }
bool DriverElgin::TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) { return Elg_TotalizarCupom(sAcresDesc, sTipoAcresDesc, sValor); }
bool DriverElgin::EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor) { return Elg_EfetuarFormaPagto(sFormaPagto, sValor); }
bool DriverElgin::TerminarFechatoCupom(const QString &sMensagem) { return Elg_TerminarFechatoCupom(sMensagem); }
// Hands the whole closing over in one structure, where TotalizarCupom, EfetuarFormaPagto and
// TerminarFechatoCupom pass it piece by piece.
bool DriverElgin::FinalizarCupom(const DadosFinalizarCupomECF &Cupom) { return Elg_FinalizarCupom(Cupom); }
bool DriverElgin::NumeroCupom(QString &sCOO) { return Elg_NumeroCupom(sCOO); }
bool DriverElgin::SubTotalCupomFiscal(QString &sSubTotal) { return Elg_SubTotalCupomFiscal(sSubTotal); }
// The answer and the communication error travel separately: a false result alone does not tell a
// closed coupon from a failed read, so callers look at bErroComunicacao as well.
bool DriverElgin::CupomFiscalAberto(bool &bErroComunicacao) { return Elg_CupomFiscalAberto(bErroComunicacao); }
bool DriverElgin::UltimoItemVendido(int &iItem, bool bExibirMsg) { return Elg_UltimoItemVendido(iItem, bExibirMsg); }
bool DriverElgin::AbrirGaveta() { return Elg_AbrirGaveta(); }
bool DriverElgin::AcionaGuilhotina() { return Elg_AcionaGuilhotina(); }
bool DriverElgin::AberturaDoDia(const QString &sValor, const QString &sFormaPagto) { return Elg_AberturaDoDia(sValor, sFormaPagto); }
// The base answers false, so the check of the fiscal day before a sale depends on this override.
bool DriverElgin::ValidarAbrirDiaECF() { return Elg_ValidarAbrirDiaECF(); }
bool DriverElgin::LeituraX() { return Elg_LeituraX(); }
bool DriverElgin::ReducaoZ(const QString &sDataMovimento) { return Elg_ReducaoZ(sDataMovimento); }
bool DriverElgin::Sangria(const QString &sValor) { return Elg_Sangria(sValor); }
bool DriverElgin::Suprimento(const QString &sValor, const QString &sFormaPagto) { return Elg_Suprimento(sValor, sFormaPagto); }
bool DriverElgin::AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO) { return Elg_AbrirCupomNFV(sFormaPagto, sValor, sCOO); }
bool DriverElgin::ImprimirTextoNF(const QString &sTexto) { return Elg_ImprimirTextoNF(sTexto); }
bool DriverElgin::FecharCupomNFV(bool bVerificarStatus) { return Elg_FecharCupomNFV(bVerificarStatus); }
bool DriverElgin::EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg) { return Elg_EstornarCNFV(sCPF_CNPJ, sNome, sEndereco, bExibirMsg); }
bool DriverElgin::ComprovanteNFNaoVinculadoAberto() { return Elg_ComprovanteNFNaoVinculadoAberto(); }
bool DriverElgin::RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas) { return Elg_RecebimentoNaoFiscal(sCPF_CNPJ, sNome, sEndereco, sIndiceTotalizador, sMensagem, slValores, slFormas); }
bool DriverElgin::RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice) { return Elg_RetornaIndiceComprovanteNaoFiscal(sTotalizador, sIndice); }
// Gives the index back as an int, while RetornaIndiceComprovanteNaoFiscal gives it as text; a
// caller using both has to convert.
bool DriverElgin::RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice) { return Elg_RegistrarTotalizadorNaoFiscal(sTotalizador, iIndice); }
bool DriverElgin::RelGerencial(const QString &sTexto) { return Elg_RelGerencial(sTexto); }
bool DriverElgin::AbrirRelGerencial() { return Elg_AbrirRelGerencial(); }
bool DriverElgin::MFD_AbrirRelGerencial(const QString &sNomeRelatorio) { return Elg_MFD_AbrirRelGerencial(sNomeRelatorio); }
bool DriverElgin::ImprTextoRelGerencial(const QString &sTexto) { return Elg_ImprTextoRelGerencial(sTexto); }
bool DriverElgin::ProgramarAliquota(const QString &sAliquota) { return Elg_ProgramarAliquota(sAliquota); }
bool DriverElgin::ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome) { return Elg_ProgramarRelatorioGerencial(sIndice, sNome); }
// The base ProgramarFormaPagamentoNumero also lands here, leaving out the number it was given.
bool DriverElgin::ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF) { return Elg_ProgramarFormaPagamento(sFormaPagto, sOperacaoTEF); }
bool DriverElgin::ProgramarHorarioVerao() { return Elg_ProgramarHorarioVerao(); }
bool DriverElgin::ProgramarArredondamento(bool bExibirMsg) { return Elg_ProgramarArredondamento(bExibirMsg); }
bool DriverElgin::ProgramarTruncamento(bool bExibirMsg) { return Elg_ProgramarTruncamento(bExibirMsg); }
bool DriverElgin::RetornarFormasPagtoECF(QString &sFormas) { return Elg_RetornarFormasPagtoECF(sFormas); }
bool DriverElgin::RetornarAliquotas(QString &sAliquotas) { return Elg_RetornarAliquotas(sAliquotas); }
bool DriverElgin::NumeroGNF(QString &sGNF) { return Elg_NumeroGNF(sGNF); }
bool DriverElgin::NumeroGRG(QString &sGRG) { return Elg_NumeroGRG(sGRG); }
bool DriverElgin::NumeroCDC(QString &sCDC) { return Elg_NumeroCDC(sCDC); }
bool DriverElgin::NumeroCER(const QString &sNomeRelatorio, QString &sCER) { return Elg_NumeroCER(sNomeRelatorio, sCER); }
bool DriverElgin::ObterCRZ(QString &sCRZ) { return Elg_ObterCRZ(sCRZ); }
bool DriverElgin::NumeroGT(QString &sGT) { return Elg_NumeroGT(sGT); }
bool DriverElgin::NumSerie(QString &sNumSerie) { return Elg_NumSerie(sNumSerie); }
bool DriverElgin::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) { return Elg_NumSerieVerFirmWare(sNumSerie, sVersao); }
bool DriverElgin::NumeroECF(QString &sNumero) { return Elg_NumeroECF(sNumero); }
bool DriverElgin::NumeroUsuario(QString &sNumero) { return Elg_NumeroUsuario(sNumero); }
bool DriverElgin::ObterCNPJ_IE(QString &sCNPJ, QString &sIE) { return Elg_ObterCNPJ_IE(sCNPJ, sIE); }
bool DriverElgin::ObterIM(QString &sIM) { return Elg_ObterIM(sIM); }
bool DriverElgin::ObterRazaoSocial(QString &sRazaoSocial) { return Elg_ObterRazaoSocial(sRazaoSocial); }
bool DriverElgin::MFAdicional(QString &sLetra) { return Elg_MFAdicional(sLetra); }
// Two reads in a fixed order: the letter is asked for only after the date and hour succeed. If the
// first read fails, sLetra stays untouched; if the second fails, the answer is false although
// sData and sHora may already be filled, so outputs count only when the result is true.
bool DriverElgin::DataHoraSB(QString &sData, QString &sHora, QString &sLetra) { return Elg_DataHoraSB(sData, sHora) && Elg_MFAdicional(sLetra); }
bool DriverElgin::ParamDescontoISSQN(QString &sParametro) { return Elg_ParamDescontoISSQN(sParametro); }
bool DriverElgin::DataHoraImpressora(QString &sData, QString &sHora) { return Elg_DataHoraImpressora(sData, sHora); }
// The base DataHoraReducaoSemAviso calls this read, so a message box added here would also reach
// the check that must not stop the operator.
bool DriverElgin::DataHoraReducao(QString &sData, QString &sHora) { return Elg_DataHoraReducao(sData, sHora); }
bool DriverElgin::DataMovimento(QString &sData) { return Elg_DataMovimento(sData); }
// Six outputs of the same type in a row: swapping two of them still compiles and puts the values
// in the wrong fields, so keep this order equal to the contract's.
bool DriverElgin::DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento) { return Elg_DadosUltimaReducaoZ(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento); }
bool DriverElgin::VendaBruta(QString &sValor, bool bAnalisarRetorno) { return Elg_VendaBruta(sValor, bAnalisarRetorno); }
bool DriverElgin::ObterVendaBrutaDiariaUltimaRZ(QString &sValor) { return Elg_ObterVendaBrutaDiariaUltimaRZ(sValor); }
// The state of the day comes back in bDiaAberto and the returned bool is the call's own answer;
// unlike CupomFiscalAberto, a true result does not by itself mean open.
bool DriverElgin::DiaAberto(bool &bDiaAberto) { return Elg_DiaAberto(bDiaAberto); }
bool DriverElgin::ZPendente(bool &bPendente) { return Elg_ZPendente(bPendente); }
bool DriverElgin::TipoUltimoDocumento(QString &sTipo) { return Elg_TipoUltimoDocumento(sTipo); }
bool DriverElgin::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return Elg_LeituraMFData(sDataInicial, sDataFinal, bCompleta); }
bool DriverElgin::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return Elg_LeituraMFReducao(sInicial, sFinal, bCompleta); }
// The Serial readings differ from the two above by the file name, which goes before bCompleta.
bool DriverElgin::LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) { return Elg_LeituraMFDataSerial(sDataInicial, sDataFinal, sArquivo, bCompleta); }
bool DriverElgin::LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) { return Elg_LeituraMFReducaoSerial(sInicial, sFinal, sArquivo, bCompleta); }
// The library function wants the file first, the contract has it last: ("2", "100", "200", file)
// goes out as (file, "2", "100", "200"). All four are QString, so the compiler would not notice a
// wrong order.
bool DriverElgin::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Elg_DownloadMFD(sArquivo, sTipo, sInicial, sFinal); }
// The library reads the whole detail memory: no range to ask for.
bool DriverElgin::DownloadMFDbinario(const QString &, const QString &, const QString &, const QString &sArquivo) { return Elg_DownloadMFDbinario(sArquivo); }
bool DriverElgin::DownloadMFbinario(const QString &sArquivo) { return Elg_DownloadMFbinario(sArquivo); }
// Here the file keeps its place after the range, unlike in DownloadMFD; do not copy the argument
// order from one to the other.
bool DriverElgin::ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) { return Elg_ArquivoMFD(sTipo, sInicial, sFinal, sArquivo, bLeituraMF); }
// A single day is a period that starts and ends on the same date, so dData is passed twice.
bool DriverElgin::GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData) { return Elg_GerarRegistrosCAT52(sArquivo, dData, dData); }
// Shares the function used for one day, so a change to that function affects both methods.
bool DriverElgin::GerarRegistrosCAT52Periodo(const QString &sArquivo, const QDate &dInicio, const QDate &dFim) { return Elg_GerarRegistrosCAT52(sArquivo, dInicio, dFim); }
bool DriverElgin::RelTipo60Mestre() { return Elg_RelTipo60Mestre(); }
bool DriverElgin::RelTipo60Analitico() { return Elg_RelTipo60Analitico(); }
