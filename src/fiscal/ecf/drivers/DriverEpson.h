/*
 * Declares the Epson implementation of DriverECF, through which callers reach the printer without
 * naming the Eps_ functions. It overrides the contract's virtual methods and adds no data members,
 * so an instance holds nothing beyond what the base class has. Inputs come as text in the form the
 * caller wrote them, results go out through non-const references, and the returned bool tells how
 * the call went or, for some questions, is the answer itself.
 */
#pragma once
// The Epson driver behind the contract (model code 9): each operation is the Eps_ function of the
// same name, amounts with their two decimals and the item's quantity with three.
#include "fiscal/ecf/drivers/DriverECF.h"

// Every method is marked override, so a signature changed in DriverECF stops the build here
// instead of leaving a method that is no longer called through the base.
class DriverEpson : public DriverECF
{
public:
    QString Marca() const override;

    bool AnalisarRetorno(int iRetorno, bool bExibirMsg) override;
    bool AbrirPorta() override;
    bool FecharPorta() override;
    bool VerificaECFLigado() override;
    QString PathRetorno() override;
    bool AbrirCupom(const QString &sCPF_CNPJ) override;
    bool AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) override;
    bool IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) override;
    // The surcharge, discount and department arguments are part of the contract but are not used
    // by this driver. An item with a discount has to go through RegistrarItemECF.
    bool RegistrarItem(const QString &sCodigo, const QString &sDescricao, const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcrescimo, const QString &sDesconto, const QString &sIndiceDepartamento, const QString &sUnidade) override;
    // Takes the whole item as one struct, and is the item call that carries the discount kind and
    // value to the printer functions.
    bool RegistrarItemECF(const DadosItemECF &Item) override;
    bool CancelarItem(const QString &sNumeroItem) override;
    bool CancelarCupom(bool bVerificarStatus, bool bExibirMsg) override;
    bool TotalizarCupom(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor) override;
    bool EfetuarFormaPagto(const QString &sFormaPagto, const QString &sValor) override;
    bool TerminarFechatoCupom(const QString &sMensagem) override;
    using DriverECF::FinalizarCupom;
    // Declaring this override would hide any other FinalizarCupom of the base from callers that
    // hold a DriverEpson. The using line above keeps those overloads visible, so it must stay as
    // long as the override does.
    bool FinalizarCupom(const DadosFinalizarCupomECF &Cupom) override;
    bool NumeroCupom(QString &sCOO) override;
    bool SubTotalCupomFiscal(QString &sSubTotal) override;
    bool CupomFiscalAberto(bool &bErroComunicacao) override;
    bool UltimoItemVendido(int &iItem, bool bExibirMsg) override;
    bool AbrirGaveta() override;
    bool AcionaGuilhotina() override;
    bool AberturaDoDia(const QString &sValor, const QString &sFormaPagto) override;
    bool ValidarAbrirDiaECF() override;
    bool LeituraX() override;
    bool ReducaoZ(const QString &sDataMovimento) override;
    bool Sangria(const QString &sValor) override;
    // sFormaPagto is ignored by this driver.
    bool Suprimento(const QString &sValor, const QString &sFormaPagto) override;
    // sCOO is ignored by this driver; the payment means and the value are what it sends.
    bool AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO) override;
    bool ImprimirTextoNF(const QString &sTexto) override;
    bool FecharCupomNFV(bool bVerificarStatus) override;
    // The three customer arguments are ignored, and bExibirMsg alone has an effect.
    bool EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg) override;
    bool ComprovanteNFNaoVinculadoAberto() override;
    bool RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, const QString &sIndiceTotalizador, const QString &sMensagem, const QStringList &slValores, const QStringList &slFormas) override;
    bool RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice) override;
    bool RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice) override;
    bool AbrirRelGerencial() override;
    bool MFD_AbrirRelGerencial(const QString &sNomeRelatorio) override;
    bool ImprTextoRelGerencial(const QString &sTexto) override;
    bool ProgramarAliquota(const QString &sAliquota) override;
    // sIndice is ignored by this driver; sNome is what it programs.
    bool ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome) override;
    // Leaves the number open. ProgramarFormaPagamentoNumero is the variant for a caller that must
    // fix it.
    bool ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF) override;
    bool ProgramarFormaPagamentoNumero(const QString &sFormaPagto, const QString &sOperacaoTEF, const QString &sNumero) override;
    bool ProgramarHorarioVerao() override;
    bool RetornarFormasPagtoECF(QString &sFormas) override;
    bool RetornarAliquotas(QString &sAliquotas) override;
    bool NumeroCCF(QString &sCCF) override;
    bool NumeroGNF(QString &sGNF) override;
    bool NumeroGRG(QString &sGRG) override;
    bool NumeroCDC(QString &sCDC) override;
    bool NumeroCER(const QString &sNomeRelatorio, QString &sCER) override;
    bool ObterCRZ(QString &sCRZ) override;
    bool NumeroGT(QString &sGT) override;
    bool NumSerie(QString &sNumSerie) override;
    bool NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) override;
    bool NumeroECF(QString &sNumero) override;
    bool NumeroUsuario(QString &sNumero) override;
    bool ObterCNPJ_IE(QString &sCNPJ, QString &sIE) override;
    bool ObterIM(QString &sIM) override;
    bool ObterRazaoSocial(QString &sRazaoSocial) override;
    bool MFAdicional(QString &sLetra) override;
    // Fills its three outputs from two separate readings, so all of them are valid only when the
    // result is true.
    bool DataHoraSB(QString &sData, QString &sHora, QString &sLetra) override;
    bool ParamDescontoISSQN(QString &sParametro) override;
    bool DataHoraImpressora(QString &sData, QString &sHora) override;
    bool DataHoraReducao(QString &sData, QString &sHora) override;
    bool DataHoraReducaoSemAviso(QString &sData, QString &sHora) override;
    bool DataMovimento(QString &sData) override;
    // All outputs are plain strings told apart by position, so keep this order in step with the
    // base and with the Eps_ function.
    bool DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO, QString &sDataMovimento) override;
    bool VendaBruta(QString &sValor, bool bAnalisarRetorno) override;
    bool ObterVendaBrutaDiariaUltimaRZ(QString &sValor) override;
    bool DiaAberto(bool &bDiaAberto) override;
    bool ZPendente(bool &bPendente) override;
    bool TipoUltimoDocumento(QString &sTipo) override;
    bool LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) override;
    bool LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) override;
    bool LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo, bool bCompleta) override;
    bool LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bCompleta) override;
    bool DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) override;
    // Only sArquivo is used: the range kind and limits have no effect with this printer.
    bool DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) override;
    bool DownloadMFbinario(const QString &sArquivo) override;
    bool ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo, bool bLeituraMF) override;
    // Covers a single day. A caller that needs a longer period calls it once for each date, with a
    // file name for each call.
    bool GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData) override;
};
