/*
 * Turns calls on a driver object into calls to free functions with a Bem1_ or BemR_ prefix. Every
 * method but Marca passes its arguments on in the order it received them and returns the callee's
 * answer unchanged, so no state, check, retry or log lives here. The table-service group at the
 * end goes to the BemR_ functions, the rest to the Bem1_ ones. Values that are read come back
 * through reference parameters, which these methods neither preset nor clear. Any order between
 * calls, such as opening a coupon before adding items, is left to the callers and the called
 * functions.
 */
#include "fiscal/ecf/drivers/DriverBematech.h"

#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

using namespace Untbematech;

// The one method that calls nothing. Code that compares this text must match its capitals, as
// QString comparison is case-sensitive by default.
QString DriverBematech::Marca() const
{
    return QStringLiteral("BEMATECH");
}

// bExibirMsg travels on untouched: this class shows no message itself, so silencing a box is a
// matter for the callee.
bool DriverBematech::AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    return Bem1_AnalisarRetorno(iRetorno, bExibirMsg);
}

bool DriverBematech::VerificaECFLigado()
{
    return Bem1_VerificaECFLigado();
}

QString DriverBematech::PathRetorno()
{
    return Bem1_PathRetorno();
}

bool DriverBematech::AbrirCupom(const QString &sCPF_CNPJ)
{
    return Bem1_AbrirCupom(sCPF_CNPJ);
}

// Document, name and address are all QStrings, so two swapped arguments still compile; the order
// has to be kept by hand.
bool DriverBematech::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return Bem1_AbrirCupomMFD(sCPF_CNPJ, sNome, sEndereco);
}

// Takes the same triple as AbrirCupomMFD through a function of its own, so consumer data can also
// be handed over apart from the opening.
bool DriverBematech::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return Bem1_IdentificaConsumidor(sCPF_CNPJ, sNome, sEndereco);
}

// Nine texts in a row, with quantity before unit price and surcharge before discount.
// RegistrarItemMesa ends differently, with sAcresDesc followed by sValorAcresDesc, so an argument
// list cannot be copied from one to the other.
bool DriverBematech::RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcrescimo, const QString &sDesconto, const QString &sIndiceDepartamento, const QString &sUnidade)
{
    return Bem1_RegistrarItem(sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario, sAcrescimo, sDesconto, sIndiceDepartamento, sUnidade);
}

bool DriverBematech::CancelarItem(const QString &sNumeroItem)
{
    return Bem1_CancelarItem(sNumeroItem);
}

// Two flags side by side: (true, false) asks for the status check without the message, (false,
// true) for the reverse, and the compiler accepts either.
bool DriverBematech::CancelarCupom(bool bVerificarStatus, bool bExibirMsg)
{
    return Bem1_CancelarCupom(bVerificarStatus, bExibirMsg);
}

// The amount stays text all the way. Nothing is parsed or formatted here, so the caller must
// already supply the decimal format the called function expects.
bool DriverBematech::TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor)
{
    return Bem1_TotalizarCupom(sAcresDesc, sTipoAcresDesc, sValor);
}

// Payment means first, amount second. AberturaDoDia and Suprimento take the same two texts the
// other way round.
bool DriverBematech::EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor)
{
    return Bem1_EfetuarFormaPagto(sFormaPagto, sValor);
}

bool DriverBematech::TerminarFechatoCupom(const QString &sMensagem)
{
    return Bem1_TerminarFechatoCupom(sMensagem);
}

// The whole closing goes over as one structure; TotalizarCupom, EfetuarFormaPagto and
// TerminarFechatoCupom are not called from here.
bool DriverBematech::FinalizarCupom(const DadosFinalizarCupomECF &Cupom) { return Bem1_FinalizarCupom(Cupom); }

// The number comes back as text, so leading zeros written by the callee survive; converting it to
// an integer would drop them.
bool DriverBematech::NumeroCupom(QString &sCOO)
{
    return Bem1_NumeroCupom(sCOO);
}

bool DriverBematech::SubTotalCupomFiscal(QString &sSubTotal)
{
    return Bem1_SubTotalCupomFiscal(sSubTotal);
}

// bErroComunicacao travels beside the returned bool, so that a closed coupon can be told from a
// failed exchange. Look at the flag before taking false to mean closed; the closing loop in
// DriverComum reads a pair of this shape that way.
bool DriverBematech::CupomFiscalAberto(bool &bErroComunicacao)
{
    return Bem1_CupomFiscalAberto(bErroComunicacao);
}

bool DriverBematech::UltimoItemVendido(int &iItem, bool bExibirMsg)
{
    return Bem1_UltimoItemVendido(iItem, bExibirMsg);
}

bool DriverBematech::AbrirGaveta()
{
    return Bem1_AbrirGaveta();
}

bool DriverBematech::AcionaGuilhotina()
{
    return Bem1_AcionaGuilhotina();
}

// Amount first, payment means second, as in Suprimento but unlike EfetuarFormaPagto and
// AbrirCupomNFV.
bool DriverBematech::AberturaDoDia(const QString &sValor, const QString &sFormaPagto)
{
    return Bem1_AberturaDoDia(sValor, sFormaPagto);
}

bool DriverBematech::LeituraX()
{
    return Bem1_LeituraX();
}

bool DriverBematech::ReducaoZ(const QString &sDataMovimento)
{
    return Bem1_ReducaoZ(sDataMovimento);
}

bool DriverBematech::Sangria(const QString &sValor)
{
    return Bem1_Sangria(sValor);
}

bool DriverBematech::Suprimento(const QString &sValor, const QString &sFormaPagto)
{
    return Bem1_Suprimento(sValor, sFormaPagto);
}

// Here the payment means leads again, then the amount, then the COO; all three are texts, so a
// wrong order goes unnoticed until run time.
bool DriverBematech::AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO)
{
    return Bem1_AbrirCupomNFV(sFormaPagto, sValor, sCOO);
}

bool DriverBematech::ImprimirTextoNF(const QString &sTexto)
{
    return Bem1_ImprimirTextoNF(sTexto);
}

bool DriverBematech::FecharCupomNFV(bool bVerificarStatus)
{
    return Bem1_FecharCupomNFV(bVerificarStatus);
}

bool DriverBematech::EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg)
{
    return Bem1_EstornarCNFV(sCPF_CNPJ, sNome, sEndereco, bExibirMsg);
}

bool DriverBematech::ComprovanteNFNaoVinculadoAberto()
{
    return Bem1_ComprovanteNFNaoVinculadoAberto();
}

// Two lists of one type close the argument list, amounts before payment means. Their sizes are not
// compared here, so a caller has to build them in step.
bool DriverBematech::RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas)
{
    return Bem1_RecebimentoNaoFiscal(sCPF_CNPJ, sNome, sEndereco, sIndiceTotalizador, sMensagem, slValores, slFormas);
}

bool DriverBematech::CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return Bem1_CancelaRecebimentoNaoFiscalMFD(sCPF_CNPJ, sNome, sEndereco);
}

// The index comes back as text here, while RegistrarTotalizadorNaoFiscal returns it as an int; a
// caller using both has to convert.
bool DriverBematech::RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice)
{
    return Bem1_RetornaIndiceComprovanteNaoFiscal(sTotalizador, sIndice);
}

bool DriverBematech::RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice)
{
    return Bem1_RegistrarTotalizadorNaoFiscal(sTotalizador, iIndice);
}

bool DriverBematech::RelGerencial(const QString &sTexto)
{
    return Bem1_RelGerencial(sTexto);
}

bool DriverBematech::AbrirRelGerencial()
{
    return Bem1_AbrirRelGerencial();
}

// The choice between this and AbrirRelGerencial is the caller's: no printer model is examined
// here.
bool DriverBematech::AbrirRelGerencial4200()
{
    return Bem1_AbrirRelGerencial4200();
}

bool DriverBematech::ImprTextoRelGerencial(const QString &sTexto)
{
    return Bem1_ImprTextoRelGerencial(sTexto);
}

bool DriverBematech::MFD_AbrirRelGerencial(const QString &sNomeRelatorio)
{
    return Bem1_MFD_AbrirRelGerencial(sNomeRelatorio);
}

bool DriverBematech::ProgramarAliquota(const QString &sAliquota)
{
    return Bem1_ProgramarAliquota(sAliquota);
}

bool DriverBematech::ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome)
{
    return Bem1_ProgramarRelatorioGerencial(sIndice, sNome);
}

bool DriverBematech::ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF)
{
    return Bem1_ProgramarFormaPagamento(sFormaPagto, sOperacaoTEF);
}

bool DriverBematech::ProgramarHorarioVerao()
{
    return Bem1_ProgramarHorarioVerao();
}

bool DriverBematech::ProgramarArredondamento(bool bExibirMsg)
{
    return Bem1_ProgramarArredondamento(bExibirMsg);
}

bool DriverBematech::ProgramarTruncamento(bool bExibirMsg)
{
    return Bem1_ProgramarTruncamento(bExibirMsg);
}

bool DriverBematech::RetornarFormasPagtoECF(QString &sFormas)
{
    return Bem1_RetornarFormasPagtoECF(sFormas);
}

bool DriverBematech::RetornarAliquotas(QString &sAliquotas)
{
    return Bem1_RetornarAliquotas(sAliquotas);
}

bool DriverBematech::NumeroCCF(QString &sCCF)
{
    return Bem1_NumeroCCF(sCCF);
}

bool DriverBematech::NumeroGNF(QString &sGNF)
{
    return Bem1_NumeroGNF(sGNF);
}

bool DriverBematech::NumeroGRG(QString &sGRG)
{
    return Bem1_NumeroGRG(sGRG);
}

bool DriverBematech::NumeroCDC(QString &sCDC)
{
    return Bem1_NumeroCDC(sCDC);
}

// Unlike the neighbouring counter readers, this one needs an input, the report name, ahead of the
// output text.
bool DriverBematech::NumeroCER(const QString &sNomeRelatorio, QString &sCER)
{
    return Bem1_NumeroCER(sNomeRelatorio, sCER);
}

bool DriverBematech::ObterCRZ(QString &sCRZ)
{
    return Bem1_ObterCRZ(sCRZ);
}

bool DriverBematech::NumeroGT(QString &sGT)
{
    return Bem1_NumeroGT(sGT);
}

bool DriverBematech::NumSerie(QString &sNumSerie)
{
    return Bem1_NumSerie(sNumSerie);
}

// Fetches two values in one call, the serial number first; NumSerie has only the first of them as
// output.
bool DriverBematech::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    return Bem1_NumSerieVerFirmWare(sNumSerie, sVersao);
}

bool DriverBematech::NumeroECF(QString &sNumero)
{
    return Bem1_NumeroECF(sNumero);
}

bool DriverBematech::NumeroUsuario(QString &sNumero)
{
    return Bem1_NumeroUsuario(sNumero);
}

bool DriverBematech::ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    return Bem1_ObterCNPJ_IE(sCNPJ, sIE);
}

bool DriverBematech::ObterIM(QString &sIM)
{
    return Bem1_ObterIM(sIM);
}

bool DriverBematech::ObterRazaoSocial(QString &sRazaoSocial)
{
    return Bem1_ObterRazaoSocial(sRazaoSocial);
}

bool DriverBematech::MFAdicional(QString &sLetra)
{
    return Bem1_MFAdicional(sLetra);
}

// Has a third output, the letter, which DataHoraImpressora and DataHoraReducao lack.
bool DriverBematech::DataHoraSB(QString &sData, QString &sHora, QString &sLetra)
{
    return Bem1_DataHoraSB(sData, sHora, sLetra);
}

bool DriverBematech::ParamDescontoISSQN(QString &sParametro)
{
    return Bem1_ParamDescontoISSQN(sParametro);
}

bool DriverBematech::DataHoraImpressora(QString &sData, QString &sHora)
{
    return Bem1_DataHoraImpressora(sData, sHora);
}

bool DriverBematech::DataHoraReducao(QString &sData, QString &sHora)
{
    return Bem1_DataHoraReducao(sData, sHora);
}

bool DriverBematech::DataMovimento(QString &sData)
{
    return Bem1_DataMovimento(sData);
}

bool DriverBematech::DataMovimentoUltimaReducaoMFD(QString &sData)
{
    return Bem1_DataMovimentoUltimaReducaoMFD(sData);
}

// Six outputs of one type, matched by position alone: COO, AT, OPNF, CRZ, CRO, movement date. A
// swapped pair would compile and put a counter into the wrong variable.
bool DriverBematech::DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento)
{
    return Bem1_DadosUltimaReducaoZ(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento);
}

bool DriverBematech::DadosUltimaReducaoCV0909(QString &sDados)
{
    return Bem1_DadosUltimaReducaoCV0909(sDados);
}

bool DriverBematech::VendaBruta(QString &sValor, bool bAnalisarRetorno)
{
    return Bem1_VendaBruta(sValor, bAnalisarRetorno);
}

bool DriverBematech::ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    return Bem1_ObterVendaBrutaDiariaUltimaRZ(sValor);
}

// The answer is in bDiaAberto, separate from the returned bool; testing the return value alone
// does not tell whether the day is open. ZPendente has the same shape.
bool DriverBematech::DiaAberto(bool &bDiaAberto)
{
    return Bem1_DiaAberto(bDiaAberto);
}

bool DriverBematech::ZPendente(bool &bPendente)
{
    return Bem1_ZPendente(bPendente);
}

bool DriverBematech::TipoUltimoDocumento(QString &sTipo)
{
    return Bem1_TipoUltimoDocumento(sTipo);
}

// The limits are dates held as text and are not validated here, so their format is a matter
// between the caller and the called function.
bool DriverBematech::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return Bem1_LeituraMFData(sDataInicial, sDataFinal, bCompleta); }
bool DriverBematech::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return Bem1_LeituraMFReducao(sInicial, sFinal, bCompleta); }
// The forms with Serial in their name take a target file, placed before bCompleta.
bool DriverBematech::LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) { return Bem1_LeituraMFDataSerial(sDataInicial, sDataFinal, sArquivo, bCompleta); }
bool DriverBematech::LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) { return Bem1_LeituraMFReducaoSerial(sInicial, sFinal, sArquivo, bCompleta); }
// Shares its exact signature with DownloadMFDbinario, so exchanging the two calls would compile;
// the callee's name is the sole difference.
bool DriverBematech::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Bem1_DownloadMFD(sTipo, sInicial, sFinal, sArquivo); }
bool DriverBematech::DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Bem1_DownloadMFDbinario(sTipo, sInicial, sFinal, sArquivo); }
// Takes no type or limits, just the target file, so a range cannot be asked for through this call.
bool DriverBematech::DownloadMFbinario(const QString &sArquivo) { return Bem1_DownloadMFbinario(sArquivo); }
bool DriverBematech::ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) { return Bem1_ArquivoMFD(sTipo, sInicial, sFinal, sArquivo, bLeituraMF); }
// The one method here that takes a real QDate instead of a date text. An invalid QDate is passed
// on as it is.
bool DriverBematech::GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData) { return Bem1_GerarRegistrosCAT52(sArquivo, dData); }
bool DriverBematech::RelTipo60Mestre() { return Bem1_RelTipo60Mestre(); }
bool DriverBematech::RelTipo60Analitico() { return Bem1_RelTipo60Analitico(); }

// From here on the calls go to BemR_ functions, whose names mostly lack the Mesa ending carried by
// the methods.
bool DriverBematech::AbrirCupomMesa(const QString &sCPF_CNPJ, const QString &sMesa) { return BemR_AbrirCupom(sCPF_CNPJ, sMesa); }
bool DriverBematech::RegistrarItemMesa(const QString &sMesa, const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcresDesc, const QString &sValorAcresDesc)
{
    return BemR_RegistrarItem(sMesa, sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario, sAcresDesc, sValorAcresDesc);
}
// Takes the same eight values as RegistrarItemMesa: the item is described by its data, whereas
// CancelarItem names it by its number.
bool DriverBematech::CancelarItemMesa(const QString &sMesa, const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcresDesc, const QString &sValorAcresDesc)
{
    return BemR_CancelarItem(sMesa, sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario, sAcresDesc, sValorAcresDesc);
}
// The table is given only at the opening; FecharConferenciaMesa receives just the adjustment, so a
// closing cannot say which table it means.
bool DriverBematech::AbrirConferenciaMesa(const QString &sMesa) { return BemR_AbrirConferencia(sMesa); }
bool DriverBematech::FecharConferenciaMesa(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) { return BemR_FecharConferencia(sAcresDesc, sTipoAcresDesc, sValor); }
// Origin first, destination second; reversed arguments would still compile and ask for the
// opposite move.
bool DriverBematech::TransferenciaMesa(const QString &sOrigem, const QString &sDestino) { return BemR_TransferenciaMesa(sOrigem, sDestino); }
bool DriverBematech::ImprimirCardapio() { return BemR_ImprimirCardapio(); }
bool DriverBematech::ImprimirRelMesasAbertas(int iTipo) { return BemR_ImprimirRelMesasAbertas(iTipo); }
// Bem1_ImprimirTextoNF is called with the same single text, so a slip in the prefix would compile
// and print through the other family of functions.
bool DriverBematech::ImprimirTextoNFMesa(const QString &sTexto) { return BemR_ImprimirTextoNF(sTexto); }
// Linhas is not emptied before the call; a caller reusing a list should not count on this method
// to drop its old lines.
bool DriverBematech::ItensMesa(const QString &sMesa, QStringList &Linhas) { return BemR_ItensMesa(sMesa, Linhas); }
