#include "fiscal/ecf/drivers/DriverDaruma.h"

#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

using namespace Untdarumaframework;

QString DriverDaruma::Marca() const { return QStringLiteral("DARUMA"); }
bool DriverDaruma::AnalisarRetorno(int iRetorno, bool bExibirMsg) { return DarF_AnalisarRetorno(iRetorno, bExibirMsg); }
bool DriverDaruma::VerificaECFLigado() { return DarF_VerificaECFLigado(); }
QString DriverDaruma::PathRetorno() { return DarF_PathRetorno(); }
bool DriverDaruma::AbrirCupom(const QString &sCPF_CNPJ) { return DarF_AbrirCupom(sCPF_CNPJ, QString(), QString()); }
bool DriverDaruma::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return DarF_AbrirCupom(sCPF_CNPJ, sNome, sEndereco); }
bool DriverDaruma::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return DarF_IdentificaConsumidor(sCPF_CNPJ, sNome, sEndereco); }

// The facade's item: "D" or "A" followed by the kind "%" or "$", and the value as the sale gave
// it (the printer works out a percentage itself).
bool DriverDaruma::RegistrarItemECF(const DadosItemECF &i)
{
    return DarF_RegistrarItem(i.sCodigo, i.sDescricao, i.sAliquota, i.sUnidade, i.sQuantidade, i.sValorUnitario,
                              i.sDescAcres.trimmed().toUpper() + i.sTipoDesconto.trimmed(), i.sValorDesconto);
}

bool DriverDaruma::CancelarItem(const QString &sNumeroItem) { return DarF_CancelarItem(sNumeroItem); }
bool DriverDaruma::CancelarCupom(bool bVerificarStatus, bool bExibirMsg) { return DarF_CancelarCupom(bVerificarStatus, bExibirMsg); }
bool DriverDaruma::TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) { return DarF_TotalizarCupom(sAcresDesc + sTipoAcresDesc, sValor); }
bool DriverDaruma::EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor) { return DarF_EfetuarFormaPagto(sFormaPagto, sValor); }
bool DriverDaruma::TerminarFechatoCupom(const QString &sMensagem) { return DarF_TerminarFechatoCupom(sMensagem); }

bool DriverDaruma::FinalizarCupom(const DadosFinalizarCupomECF &Cupom) { return DarF_FinalizarCupom(Cupom); }

bool DriverDaruma::NumeroCupom(QString &sCOO) { return DarF_NumeroCupom(sCOO); }
bool DriverDaruma::SubTotalCupomFiscal(QString &sSubTotal) { return DarF_SubTotalCupomFiscal(sSubTotal); }
bool DriverDaruma::CupomFiscalAberto(bool &bErroComunicacao) { return DarF_CupomFiscalAberto(bErroComunicacao); }
bool DriverDaruma::UltimoItemVendido(int &iItem, bool bExibirMsg) { return DarF_UltimoItemVendido(iItem, bExibirMsg); }
bool DriverDaruma::AbrirGaveta() { return DarF_AbrirGaveta(); }
bool DriverDaruma::AcionaGuilhotina() { return DarF_AcionaGuilhotina(); }
bool DriverDaruma::AberturaDoDia(const QString &sValor, const QString &sFormaPagto) { return DarF_AberturaDoDia(sValor, sFormaPagto); }
bool DriverDaruma::LeituraX() { return DarF_LeituraX(); }
bool DriverDaruma::ReducaoZ(const QString &sDataMovimento) { return DarF_ReducaoZ(sDataMovimento); }
bool DriverDaruma::Sangria(const QString &sValor) { return DarF_Sangria(sValor); }
bool DriverDaruma::Suprimento(const QString &sValor, const QString &) { return DarF_Suprimento(sValor); }
bool DriverDaruma::AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO) { return DarF_AbrirCupomNFV(sFormaPagto, sValor, sCOO); }
bool DriverDaruma::ImprimirTextoNF(const QString &sTexto) { return DarF_ImprimirTextoNF(sTexto); }

// The facade closes a bound receipt and a management report alike: a receipt of money left open
// is cancelled, else whichever of the two is open is closed; with none open nothing is sent and
// the answer is false.
bool DriverDaruma::FecharCupomNFV(bool bVerificarStatus)
{
    if (DarF_ComprovanteNFNaoVinculadoAberto())
        return DarF_CancelarRecebimentoNaoFiscal();
    if (DarF_RGAberto())
        return DarF_FecharGerencial(bVerificarStatus);
    if (DarF_ComprovanteNFVinculadoAberto())
        return DarF_FecharCupomNFV(bVerificarStatus);
    return false;
}

bool DriverDaruma::EstornarCNFV(const QString &, const QString &, const QString &, bool bExibirMsg) { return DarF_EstornarCNFV(bExibirMsg); }
bool DriverDaruma::ComprovanteNFNaoVinculadoAberto() { return DarF_ComprovanteNFNaoVinculadoAberto(); }
bool DriverDaruma::RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas) { return DarF_RecebimentoNaoFiscal(sCPF_CNPJ, sNome, sEndereco, sIndiceTotalizador, sMensagem, slValores, slFormas); }
bool DriverDaruma::CancelaRecebimentoNaoFiscalMFD(const QString &, const QString &, const QString &) { return DarF_CancelarRecebimentoNaoFiscal(); }
bool DriverDaruma::RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice) { return DarF_RetornaIndiceComprovanteNaoFiscal(sTotalizador, sIndice); }

bool DriverDaruma::RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice)
{
    if (!DarF_RegistrarTotalizadorNaoFiscal(sTotalizador))
        return false;
    QString indice;
    if (DarF_RetornaIndiceComprovanteNaoFiscal(sTotalizador, indice))
        iIndice = indice.toInt();
    return true;
}

bool DriverDaruma::RelGerencial(const QString &sTexto) { return DarF_RelGerencial(sTexto); }
bool DriverDaruma::AbrirRelGerencial() { return DarF_AbrirRelGerencial(); }
bool DriverDaruma::ImprTextoRelGerencial(const QString &sTexto) { return DarF_ImprTextoRelGerencial(sTexto); }
bool DriverDaruma::MFD_AbrirRelGerencial(const QString &sNomeRelatorio) { return DarF_MFD_AbrirRelGerencial(sNomeRelatorio); }
bool DriverDaruma::ProgramarAliquota(const QString &sAliquota) { return DarF_ProgramarAliquota(sAliquota); }
bool DriverDaruma::ProgramarRelatorioGerencial(const QString &, const QString &sNome) { return DarF_ProgramarRelatorioGerencial(sNome); }
bool DriverDaruma::ProgramarFormaPagamento(const QString &sFormaPagto, const QString &) { return DarF_ProgramarFormaPagamento(sFormaPagto); }
bool DriverDaruma::ProgramarHorarioVerao() { return DarF_ProgramarHorarioVerao(); }
bool DriverDaruma::ProgramarArredondamento(bool bExibirMsg) { return DarF_ProgramarArredondamento(bExibirMsg); }
bool DriverDaruma::ProgramarTruncamento(bool bExibirMsg) { return DarF_ProgramarTruncamento(bExibirMsg); }
bool DriverDaruma::RetornarFormasPagtoECF(QString &sFormas) { return DarF_RetornarFormasPagtoECF(sFormas); }
bool DriverDaruma::RetornarAliquotas(QString &sAliquotas) { return DarF_RetornarAliquotas(sAliquotas); }
bool DriverDaruma::NumeroCCF(QString &sCCF) { return DarF_NumeroCCF(sCCF); }
bool DriverDaruma::NumeroGNF(QString &sGNF) { return DarF_NumeroGNF(sGNF); }
bool DriverDaruma::NumeroGRG(QString &sGRG) { return DarF_NumeroGRG(sGRG); }
bool DriverDaruma::NumeroCDC(QString &sCDC) { return DarF_NumeroCDC(sCDC); }
bool DriverDaruma::NumeroCER(const QString &sNomeRelatorio, QString &sCER) { return DarF_NumeroCER(sNomeRelatorio, sCER); }
bool DriverDaruma::ObterCRZ(QString &sCRZ) { return DarF_ObterCRZ(sCRZ); }
bool DriverDaruma::NumeroCRZ(QString &sCRZ) { return DarF_NumeroCRZ(sCRZ); }
bool DriverDaruma::NumeroGT(QString &sGT) { return DarF_NumeroGT(sGT); }
bool DriverDaruma::NumSerie(QString &sNumSerie) { return DarF_NumSerie(sNumSerie); }
bool DriverDaruma::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) { return DarF_NumSerieVerFirmWare(sNumSerie, sVersao); }
bool DriverDaruma::NumeroECF(QString &sNumero) { return DarF_NumeroECF(sNumero); }
bool DriverDaruma::NumeroUsuario(QString &sNumero) { return DarF_NumeroUsuario(sNumero); }
bool DriverDaruma::ObterCNPJ_IE(QString &sCNPJ, QString &sIE) { return DarF_ObterCNPJ_IE(sCNPJ, sIE); }
bool DriverDaruma::ObterIM(QString &sIM) { return DarF_ObterIM(sIM); }
bool DriverDaruma::ObterRazaoSocial(QString &sRazaoSocial) { return DarF_ObterRazaoSocial(sRazaoSocial); }
bool DriverDaruma::MFAdicional(QString &sLetra) { return DarF_MFAdicional(sLetra); }

bool DriverDaruma::DataHoraSB(QString &sData, QString &sHora, QString &sLetra)
{
    return DarF_DataHoraSB(sData, sHora) && DarF_MFAdicional(sLetra);
}

bool DriverDaruma::ParamDescontoISSQN(QString &sParametro) { return DarF_ParamDescontoISSQN(sParametro); }
bool DriverDaruma::DataHoraImpressora(QString &sData, QString &sHora) { return DarF_DataHoraImpressora(sData, sHora); }
bool DriverDaruma::DataHoraReducao(QString &sData, QString &sHora) { return DarF_DataHoraReducao(sData, sHora); }
bool DriverDaruma::DataMovimento(QString &sData) { return DarF_DataMovimento(sData); }
bool DriverDaruma::VendaBruta(QString &sValor, bool bAnalisarRetorno) { return DarF_VendaBruta(sValor, bAnalisarRetorno); }
bool DriverDaruma::DiaAberto(bool &bDiaAberto) { return DarF_DiaAberto(bDiaAberto); }
bool DriverDaruma::ZPendente(bool &bPendente) { return DarF_ZPendente(bPendente); }
bool DriverDaruma::TipoUltimoDocumento(QString &sTipo) { return DarF_TipoUltimoDocumento(sTipo); }

bool DriverDaruma::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return DarF_LeituraMFData(sDataInicial, sDataFinal, bCompleta); }
bool DriverDaruma::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return DarF_LeituraMFReducao(sInicial, sFinal, bCompleta); }
bool DriverDaruma::LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) { return DarF_LeituraMFDataSerial(sDataInicial, sDataFinal, sArquivo, bCompleta); }
bool DriverDaruma::LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) { return DarF_LeituraMFReducaoSerial(sInicial, sFinal, sArquivo, bCompleta); }
bool DriverDaruma::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return DarF_DownloadMFD(sArquivo, sTipo, sInicial, sFinal); }
bool DriverDaruma::DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return DarF_DownloadMFDbinario(sTipo, sInicial, sFinal, sArquivo); }
bool DriverDaruma::DownloadMFbinario(const QString &sArquivo) { return DarF_DownloadMFbinario(sArquivo); }
bool DriverDaruma::ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) { return DarF_ArquivoMFD(sTipo, sInicial, sFinal, sArquivo, bLeituraMF); }
// The library names the CAT-52 file itself (in its answer folder).
bool DriverDaruma::GerarRegistrosCAT52(const QString &, const QDate &dData) { return DarF_GerarRegistrosCAT52(0, dData, dData); }
bool DriverDaruma::GerarRegistrosCAT52Periodo(const QString &, const QDate &dInicio, const QDate &dFim) { return DarF_GerarRegistrosCAT52(0, dInicio, dFim); }
bool DriverDaruma::RelTipo60Mestre() { return DarF_RelTipo60Mestre(); }
bool DriverDaruma::RelTipo60Analitico() { return DarF_RelTipo60Analitico(); }
bool DriverDaruma::SalvarDadosUltimaReducao() { return DarF_SalvarDadosUlimaReducao(); }
bool DriverDaruma::DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento) { return DarF_DadosUltimaReducaoZ(sCOO, sAT, sOPNF, sCRZ, sCRO, sDataMovimento); }
bool DriverDaruma::ObterVendaBrutaDiariaUltimaRZ(QString &sValor) { return DarF_ObterVendaBrutaDiariaUltimaRZ(sValor); }
