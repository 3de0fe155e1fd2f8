/*
 * Declares the driver that DriverPorModelo hands out for code 6, so callers reach it through a
 * DriverECF pointer. What it leaves out keeps the base answer: TotalizarCupom, EfetuarFormaPagto
 * and TerminarFechatoCupom answer false, so a coupon closes through FinalizarCupom. The base
 * AbrirPorta answers true without doing anything; the override here opens the channel the other
 * commands use, so it has to come first.
 */
#pragma once
// The Dataregis driver behind the contract (model code 6): each operation runs the command of
// the library's interpreter on the channel that AbrirPorta opened.
#include "fiscal/ecf/drivers/DriverECF.h"

class DriverDataregis : public DriverECF
{
public:
    QString Marca() const override;

    bool AnalisarRetorno(int iRetorno, bool bExibirMsg) override;
    bool AbrirPorta() override;
    bool FecharPorta() override;
    QString PathRetorno() override;
    bool AbrirCupom(const QString &sCPF_CNPJ) override;
    bool AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) override;
    bool IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) override;
    // Overrides the structure form, so the base forwarding to RegistrarItem is bypassed;
    // RegistrarItem itself is not overridden and answers false on this driver.
    bool RegistrarItemECF(const DadosItemECF &Item) override;
    bool CancelarItem(const QString &sNumeroItem) override;
    // Without this override the base version would drop sQuantidade and call CancelarItem with the
    // item number alone.
    bool CancelarItemQuantidade(const QString &sNumeroItem, const QString &sQuantidade) override;
    bool CancelarCupom(bool bVerificarStatus, bool bExibirMsg) override;
    using DriverECF::FinalizarCupom;
    bool FinalizarCupom(const DadosFinalizarCupomECF &Cupom) override;
    bool NumeroCupom(QString &sCOO) override;
    bool CupomFiscalAberto(bool &bErroComunicacao) override;
    bool AbrirGaveta() override;
    bool AberturaDoDia(const QString &sValor, const QString &sFormaPagto) override;
    bool LeituraX() override;
    bool ReducaoZ(const QString &sDataMovimento) override;
    bool Sangria(const QString &sValor) override;
    bool Suprimento(const QString &sValor, const QString &sFormaPagto) override;
    bool ImprimirTextoNF(const QString &sTexto) override;
    bool AbrirRelGerencial() override;
    bool MFD_AbrirRelGerencial(const QString &sNomeRelatorio) override;
    bool ImprTextoRelGerencial(const QString &sTexto) override;
    bool ProgramarHorarioVerao() override;
    bool RetornarFormasPagtoECF(QString &sFormas) override;
    bool NumeroCER(const QString &sNomeRelatorio, QString &sCER) override;
    bool NumSerie(QString &sNumSerie) override;
    bool NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) override;
    bool DataHoraImpressora(QString &sData, QString &sHora) override;
    // Also serves DataHoraReducaoSemAviso, whose base version calls this one.
    bool DataHoraReducao(QString &sData, QString &sHora) override;
    bool DataMovimento(QString &sData) override;
    bool VendaBruta(QString &sValor, bool bAnalisarRetorno) override;
    bool DiaAberto(bool &bDiaAberto) override;
    bool LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) override;
    bool LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) override;
    bool DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) override;
};
