/*
 * Each method passes one operation of the driver contract to its Eps_ function in Untepson and
 * returns that function's result unchanged. Readings come back through the reference parameters,
 * so a caller tests the returned bool before using them. The object keeps no state of its own
 * between calls. What the methods add is the fit between the two signatures: arguments with no
 * place in the Eps_ call are dropped, some change position, and fixed values such as the number of
 * decimals are filled in. Only the item, the date and software-basic reading and the CAT-52 file
 * take more than a plain pass-through.
 */
#include "fiscal/ecf/drivers/DriverEpson.h"

#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untepson.h"

using namespace Untepson;

QString DriverEpson::Marca() const { return QStringLiteral("EPSON"); }
bool DriverEpson::AnalisarRetorno(int iRetorno, bool bExibirMsg) { return Eps_AnalisarRetorno(iRetorno, bExibirMsg); }
bool DriverEpson::AbrirPorta() { return Eps_AbrirPorta(); }
bool DriverEpson::FecharPorta() { return Eps_FecharPorta(); }
bool DriverEpson::VerificaECFLigado() { return Eps_VerificaECFLigado(); }
// The answer is the text itself, so unlike most of the calls around it there is no bool that tells
// success from failure.
QString DriverEpson::PathRetorno() { return Eps_PathRetorno(); }
// The contract carries only the customer's document, so the second argument of Eps_AbrirCupom is
// fixed here. Name and address need AbrirCupomMFD or IdentificaConsumidor.
bool DriverEpson::AbrirCupom(const QString &sCPF_CNPJ) { return Eps_AbrirCupom(sCPF_CNPJ, 0); }
bool DriverEpson::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Eps_AbrirCupomMFD(sCPF_CNPJ, sNome, sEndereco); }
bool DriverEpson::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Eps_IdentificaConsumidor(sCPF_CNPJ, sNome, sEndereco); }
// The Epson item takes neither surcharge nor discount: the price's two decimals and the
// quantity's three.
bool DriverEpson::RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &, const QString &, const QString &, const QString &sUnidade)
{
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // sUnidade stands before sValorUnitario although the parameters come the other way round.
    // Fields not named here keep their defaults, which is how the item goes out with no discount
    // kind or value.
    return Eps_RegistrarItem({.sCodigo = sCodigo,
                              .sDescricao = sDescricao,
                              .sAliquota = sAliquota,
                              .sQuantidade = sQuantidade,
                              .sUnidade = sUnidade,
                              .sValorUnitario = sValorUnitario});
}
// The facade's item: the discount kind and value go with it (the library's item call has no
// place for them).
bool DriverEpson::RegistrarItemECF(const DadosItemECF &i)
{
    // Same call as RegistrarItem with two more fields filled. The names differ on the two sides:
    // the facade's sValorDesconto becomes the library item's sDesconto. The values go on as text,
    // with no conversion or check here.
    return Eps_RegistrarItem({.sCodigo = i.sCodigo,
                              .sDescricao = i.sDescricao,
                              .sAliquota = i.sAliquota,
                              .sQuantidade = i.sQuantidade,
                              .sUnidade = i.sUnidade,
                              .sValorUnitario = i.sValorUnitario,
                              .sTipoDesconto = i.sTipoDesconto,
                              .sDesconto = i.sValorDesconto});
}
bool DriverEpson::CancelarItem(const QString &sNumeroItem) { return Eps_CancelarItem(sNumeroItem); }
bool DriverEpson::CancelarCupom(bool bVerificarStatus, bool bExibirMsg) { return Eps_CancelarCupom(bVerificarStatus, bExibirMsg); }
// The closing 2 is the number of decimals of sValor. EfetuarFormaPagto, Sangria and Suprimento
// give the same figure, so a change in how amounts are written has to reach all four.
bool DriverEpson::TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) { return Eps_TotalizarCupom(sAcresDesc, sTipoAcresDesc, sValor, 2); }
bool DriverEpson::EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor) { return Eps_EfetuarFormaPagto(sFormaPagto, sValor, 2); }
bool DriverEpson::TerminarFechatoCupom(const QString &sMensagem) { return Eps_TerminarFechatoCupom(sMensagem); }
bool DriverEpson::FinalizarCupom(const DadosFinalizarCupomECF &Cupom) { return Eps_FinalizarCupom(Cupom); }
bool DriverEpson::NumeroCupom(QString &sCOO) { return Eps_NumeroCupom(sCOO); }
bool DriverEpson::SubTotalCupomFiscal(QString &sSubTotal) { return Eps_SubTotalCupomFiscal(sSubTotal); }
// Two answers come back: the returned bool and the flag in bErroComunicacao. A caller that reads
// only the first cannot see what the flag reports.
bool DriverEpson::CupomFiscalAberto(bool &bErroComunicacao) { return Eps_CupomFiscalAberto(bErroComunicacao); }
bool DriverEpson::UltimoItemVendido(int &iItem, bool bExibirMsg) { return Eps_UltimoItemVendido(iItem, bExibirMsg); }
bool DriverEpson::AbrirGaveta() { return Eps_AbrirGaveta(); }
bool DriverEpson::AcionaGuilhotina() { return Eps_AcionaGuilhotina(); }
bool DriverEpson::AberturaDoDia(const QString &sValor, const QString &sFormaPagto) { return Eps_AberturaDoDia(sValor, sFormaPagto); }
bool DriverEpson::ValidarAbrirDiaECF() { return Eps_ValidarAbrirDiaECF(); }
bool DriverEpson::LeituraX() { return Eps_LeituraX(); }
bool DriverEpson::ReducaoZ(const QString &sDataMovimento) { return Eps_ReducaoZ(sDataMovimento); }
bool DriverEpson::Sangria(const QString &sValor) { return Eps_Sangria(sValor, 2); }
// The payment means is accepted to satisfy the contract and then ignored, so a caller that names
// one gets the same call as a caller that does not.
bool DriverEpson::Suprimento(const QString &sValor, const QString &) { return Eps_Suprimento(sValor, 2); }
// The third argument, the coupon number in the contract, is left unnamed and not sent: only the
// payment means and the value reach the Epson function.
bool DriverEpson::AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &) { return Eps_AbrirCupomNFV(sFormaPagto, sValor); }
bool DriverEpson::ImprimirTextoNF(const QString &sTexto) { return Eps_ImprimirTextoNF(sTexto); }
bool DriverEpson::FecharCupomNFV(bool bVerificarStatus) { return Eps_FecharCupomNFV(bVerificarStatus); }
// The customer's document, name and address are not sent. Only the choice of showing messages is
// passed on.
bool DriverEpson::EstornarCNFV(const QString &, const QString &, const QString &, bool bExibirMsg) { return Eps_EstornarCNFV(bExibirMsg); }
bool DriverEpson::ComprovanteNFNaoVinculadoAberto() { return Eps_ComprovanteNFNaoVinculadoAberto(); }
// Values and payment means travel as two separate lists. They go on as received, and their lengths
// are not compared here.
bool DriverEpson::RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas) { return Eps_RecebimentoNaoFiscal(sCPF_CNPJ, sNome, sEndereco, sIndiceTotalizador, sMensagem, slValores, slFormas); }
bool DriverEpson::RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice) { return Eps_RetornaIndiceComprovanteNaoFiscal(sTotalizador, sIndice); }
// The index comes back as an int here but as text from RetornaIndiceComprovanteNaoFiscal, so code
// that uses both has to convert one of them.
bool DriverEpson::RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice) { return Eps_RegistrarTotalizadorNaoFiscal(sTotalizador, iIndice); }
// The printer opens its reports by index: the default report is the first.
bool DriverEpson::AbrirRelGerencial() { return Eps_MFD_AbrirRelGerencial(QString()); }
// AbrirRelGerencial ends in this same Eps_ function, so a change to the function's handling of
// names touches both ways of opening a report.
bool DriverEpson::MFD_AbrirRelGerencial(const QString &sNomeRelatorio) { return Eps_MFD_AbrirRelGerencial(sNomeRelatorio); }
bool DriverEpson::ImprTextoRelGerencial(const QString &sTexto) { return Eps_ImprTextoRelGerencial(sTexto); }
bool DriverEpson::ProgramarAliquota(const QString &sAliquota) { return Eps_ProgramarAliquota(sAliquota); }
// The index asked for by the caller is ignored and only the name is sent, so the caller cannot
// rely on the report taking that index.
bool DriverEpson::ProgramarRelatorioGerencial(const QString &, const QString &sNome) { return Eps_ProgramarRelatorioGerencial(sNome); }
// The number of the means is the printer's next free one.
bool DriverEpson::ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF) { return Eps_ProgramarFormaPagamento(sFormaPagto, QString(), sOperacaoTEF); }
// The last two arguments change places: the contract gives the TEF operation before the number,
// the Eps_ function wants the number first. All three are QString, so the compiler would accept
// them swapped.
bool DriverEpson::ProgramarFormaPagamentoNumero(const QString &sFormaPagto, const QString &sOperacaoTEF, const QString &sNumero) { return Eps_ProgramarFormaPagamento(sFormaPagto, sNumero, sOperacaoTEF); }
bool DriverEpson::ProgramarHorarioVerao() { return Eps_ProgramarHorarioVerao(); }
bool DriverEpson::RetornarFormasPagtoECF(QString &sFormas) { return Eps_RetornarFormasPagtoECF(sFormas); }
bool DriverEpson::RetornarAliquotas(QString &sAliquotas) { return Eps_RetornarAliquotas(sAliquotas); }
bool DriverEpson::NumeroCCF(QString &sCCF) { return Eps_NumeroCCF(sCCF); }
bool DriverEpson::NumeroGNF(QString &sGNF) { return Eps_NumeroGNF(sGNF); }
bool DriverEpson::NumeroGRG(QString &sGRG) { return Eps_NumeroGRG(sGRG); }
bool DriverEpson::NumeroCDC(QString &sCDC) { return Eps_NumeroCDC(sCDC); }
bool DriverEpson::NumeroCER(const QString &sNomeRelatorio, QString &sCER) { return Eps_NumeroCER(sNomeRelatorio, sCER); }
bool DriverEpson::ObterCRZ(QString &sCRZ) { return Eps_ObterCRZ(sCRZ); }
bool DriverEpson::NumeroGT(QString &sGT) { return Eps_NumeroGT(sGT); }
bool DriverEpson::NumSerie(QString &sNumSerie) { return Eps_NumSerie(sNumSerie); }
bool DriverEpson::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) { return Eps_NumSerieVerFirmWare(sNumSerie, sVersao); }
bool DriverEpson::NumeroECF(QString &sNumero) { return Eps_NumeroECF(sNumero); }
bool DriverEpson::NumeroUsuario(QString &sNumero) { return Eps_NumeroUsuario(sNumero); }
bool DriverEpson::ObterCNPJ_IE(QString &sCNPJ, QString &sIE) { return Eps_ObterCNPJ_IE(sCNPJ, sIE); }
bool DriverEpson::ObterIM(QString &sIM) { return Eps_ObterIM(sIM); }
bool DriverEpson::ObterRazaoSocial(QString &sRazaoSocial) { return Eps_ObterRazaoSocial(sRazaoSocial); }
bool DriverEpson::MFAdicional(QString &sLetra) { return Eps_MFAdicional(sLetra); }
// Two readings are chained. The additional-memory letter is asked for only when the date and time
// were read, so on a first failure sLetra is not touched. If the second reading fails the result
// is false although sData and sHora may already be filled.
bool DriverEpson::DataHoraSB(QString &sData, QString &sHora, QString &sLetra) { return Eps_DataHoraSB(sData, sHora) && Eps_MFAdicional(sLetra); }
bool DriverEpson::ParamDescontoISSQN(QString &sParametro) { return Eps_ParamDescontoISSQN(sParametro); }
bool DriverEpson::DataHoraImpressora(QString &sData, QString &sHora) { return Eps_DataHoraImpressora(sData, sHora); }
bool DriverEpson::DataHoraReducao(QString &sData, QString &sHora) { return Eps_DataHoraReducao(sData, sHora); }
bool DriverEpson::DataHoraReducaoSemAviso(QString &sData, QString &sHora) { return Eps_DataHoraReducaoSemAviso(sData, sHora); }
bool DriverEpson::DataMovimento(QString &sData) { return Eps_DataMovimento(sData); }
// Six outputs of one type are matched by position alone. A changed order would still compile and
// would put, for example, the CRZ in the variable meant for the CRO.
bool DriverEpson::DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento) { return Eps_DadosUltimaReducaoZ(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento); }
bool DriverEpson::VendaBruta(QString &sValor, bool bAnalisarRetorno) { return Eps_VendaBruta(sValor, bAnalisarRetorno); }
bool DriverEpson::ObterVendaBrutaDiariaUltimaRZ(QString &sValor) { return Eps_ObterVendaBrutaDiariaUltimaRZ(sValor); }
// The state of the day is in bDiaAberto, not in the returned bool, so the two must not be
// confused. ZPendente works in the same way with bPendente.
bool DriverEpson::DiaAberto(bool &bDiaAberto) { return Eps_DiaAberto(bDiaAberto); }
bool DriverEpson::ZPendente(bool &bPendente) { return Eps_ZPendente(bPendente); }
bool DriverEpson::TipoUltimoDocumento(QString &sTipo) { return Eps_TipoUltimoDocumento(sTipo); }
bool DriverEpson::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return Eps_LeituraMFData(sDataInicial, sDataFinal, bCompleta); }
bool DriverEpson::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return Eps_LeituraMFReducao(sInicial, sFinal, bCompleta); }
// The Serial readings take a file name besides the range, and LeituraMFData and LeituraMFReducao
// do not. Dates and reduction numbers are both text, so choosing the right method is up to the
// caller.
bool DriverEpson::LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) { return Eps_LeituraMFDataSerial(sDataInicial, sDataFinal, sArquivo, bCompleta); }
bool DriverEpson::LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) { return Eps_LeituraMFReducaoSerial(sInicial, sFinal, sArquivo, bCompleta); }
// The file name moves from last place to first. With four QString arguments a wrong order would go
// unnoticed by the compiler.
bool DriverEpson::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Eps_DownloadMFD(sArquivo, sTipo, sInicial, sFinal); }
// The range kind and its limits are ignored: a caller that asks for part of the memory makes the
// same call as one that asks for all of it.
bool DriverEpson::DownloadMFDbinario(const QString &, const QString &, const QString &, const QString &sArquivo) { return Eps_DownloadMFDbinario(sArquivo); }
bool DriverEpson::DownloadMFbinario(const QString &sArquivo) { return Eps_DownloadMFbinario(sArquivo); }
// Unlike DownloadMFD, the file name keeps its place after the range here.
bool DriverEpson::ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) { return Eps_ArquivoMFD(sTipo, sInicial, sFinal, sArquivo, bLeituraMF); }
// The CAT-52 data of one movement date, into the file named.
bool DriverEpson::GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData)
{
    // Day and month have two digits and the year four, so 5 March 2024 gives "05/03/2024". An
    // invalid QDate gives an empty string, which is not caught here.
    const QString d = dData.toString(QStringLiteral("dd/MM/yyyy"));
    // The same text serves as start and end, which narrows the function's date range to one day.
    return Eps_GerarRegistrosCAT52(sArquivo, 0, d, d);
}
