#pragma once
// The contract every fiscal-printer driver offers the fiscal printer facade: one operation per
// printer command, with the arguments in the order the facade passes them. An operation a driver
// does not offer answers false (an empty folder for PathRetorno) and touches no output.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct tFinalizadores;
struct DadosFinalizarCupomECF;

// An item as the facade hands it to a driver: the Bematech-shaped surcharge and discount amounts
// (`sAcrescimo`, `sDesconto`, the percentage already turned into an amount) and, for the drivers
// that take them, "D" or "A", the kind "%" or "$" and the value as the sale gave it; the
// quantity kind ("I" whole, "F" fraction) as the facade judged it from the sale's quantity.
// `sAliquota` is the tax code in the Bematech form ("1800"); `sCodigoAliquota` the code as the
// sale gave it ("18,00", "F", "I", "N"), for the drivers that take the rate as a money value.
struct DadosItemECF
{
    QString sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario;
    QString sCodigoAliquota{};
    QString sTipoQuantidade = QStringLiteral("I");
    QString sAcrescimo = QStringLiteral("0"), sDesconto = QStringLiteral("0");
    QString sIndiceDepartamento = QStringLiteral("01");
    QString sUnidade{};
    QString sDescAcres = QStringLiteral("D"), sTipoDesconto = QStringLiteral("%"), sValorDesconto = QStringLiteral("0");
};

class DriverECF
{
public:
    virtual ~DriverECF() = default;

    // The driver log tag ("BEMATECH", ...).
    virtual QString Marca() const = 0;

    // Connection, status and answers
    virtual bool AnalisarRetorno(int /*iRetorno*/, bool /*bExibirMsg*/) { return false; }
    virtual bool VerificaECFLigado() { return false; }
    virtual QString PathRetorno() { return {}; }
    // Fiscal coupon
    virtual bool AbrirCupom(const QString &/*sCPF_CNPJ*/) { return false; }
    virtual bool AbrirCupomMFD(const QString &/*sCPF_CNPJ*/, const QString &/*sNome*/, const QString &/*sEndereco*/) { return false; }
    virtual bool IdentificaConsumidor(const QString &/*sCPF_CNPJ*/, const QString &/*sNome*/, const QString &/*sEndereco*/) { return false; }
    virtual bool RegistrarItem(const QString &/*sCodigo*/, const QString &/*sDescricao*/, const QString &/*sAliquota*/, const QString &/*sQuantidade*/, const QString &/*sValorUnitario*/, const QString &/*sAcrescimo*/, const QString &/*sDesconto*/, const QString &/*sIndiceDepartamento*/, const QString &/*sUnidade*/) { return false; }
    // The item with its discount or surcharge: by default the Bematech-shaped call above.
    virtual bool RegistrarItemECF(const DadosItemECF &i)
    {
        return RegistrarItem(i.sCodigo, i.sDescricao, i.sAliquota, i.sQuantidade, i.sValorUnitario, i.sAcrescimo, i.sDesconto,
                             i.sIndiceDepartamento, i.sUnidade);
    }
    virtual bool CancelarItem(const QString &/*sNumeroItem*/) { return false; }
    // The item number and the quantity to cancel: only the Dataregis library takes the quantity.
    virtual bool CancelarItemQuantidade(const QString &sNumeroItem, const QString &/*sQuantidade*/) { return CancelarItem(sNumeroItem); }
    virtual bool CancelarCupom(bool /*bVerificarStatus*/, bool /*bExibirMsg*/) { return false; }
    virtual bool TotalizarCupom(const QString &/*sAcresDesc*/, const QString &/*sTipoAcresDesc*/, const QString &/*sValor*/) { return false; }
    virtual bool EfetuarFormaPagto(const QString &/*sFormaPagto*/, const QString &/*sValor*/) { return false; }
    virtual bool TerminarFechatoCupom(const QString &/*sMensagem*/) { return false; }
    // The closing; the printers that print the consumer's identification at its end take it from
    // the fields, the others leave it.
    virtual bool FinalizarCupom(const DadosFinalizarCupomECF &/*Cupom*/) { return false; }
    virtual bool NumeroCupom(QString &/*sCOO*/) { return false; }
    virtual bool SubTotalCupomFiscal(QString &/*sSubTotal*/) { return false; }
    virtual bool CupomFiscalAberto(bool &/*bErroComunicacao*/) { return false; }
    virtual bool UltimoItemVendido(int &/*iItem*/, bool /*bExibirMsg*/) { return false; }
    virtual bool AbrirGaveta() { return false; }
    virtual bool AcionaGuilhotina() { return false; }
    // Day and cash
    virtual bool AberturaDoDia(const QString &/*sValor*/, const QString &/*sFormaPagto*/) { return false; }
    virtual bool LeituraX() { return false; }
    virtual bool ReducaoZ(const QString &/*sDataMovimento*/) { return false; }
    virtual bool Sangria(const QString &/*sValor*/) { return false; }
    virtual bool Suprimento(const QString &/*sValor*/, const QString &/*sFormaPagto*/) { return false; }
    // Bound and unbound non-fiscal receipts, totalisers
    virtual bool AbrirCupomNFV(const QString &/*sFormaPagto*/, const QString &/*sValor*/, const QString &/*sCOO*/) { return false; }
    virtual bool ImprimirTextoNF(const QString &/*sTexto*/) { return false; }
    virtual bool FecharCupomNFV(bool /*bVerificarStatus*/) { return false; }
    virtual bool EstornarCNFV(const QString &/*sCPF_CNPJ*/, const QString &/*sNome*/, const QString &/*sEndereco*/, bool /*bExibirMsg*/) { return false; }
    virtual bool ComprovanteNFNaoVinculadoAberto() { return false; }
    virtual bool RecebimentoNaoFiscal(const QString &/*sCPF_CNPJ*/, const QString &/*sNome*/, const QString &/*sEndereco*/, const QString &/*sIndiceTotalizador*/, const QString &/*sMensagem*/, const QStringList &/*slValores*/, const QStringList &/*slFormas*/) { return false; }
    virtual bool CancelaRecebimentoNaoFiscalMFD(const QString &/*sCPF_CNPJ*/, const QString &/*sNome*/, const QString &/*sEndereco*/) { return false; }
    virtual bool RetornaIndiceComprovanteNaoFiscal(const QString &/*sTotalizador*/, QString &/*sIndice*/) { return false; }
    virtual bool RegistrarTotalizadorNaoFiscal(const QString &/*sTotalizador*/, int &/*iIndice*/) { return false; }
    // Management reports
    virtual bool RelGerencial(const QString &/*sTexto*/) { return false; }
    virtual bool AbrirRelGerencial() { return false; }
    virtual bool AbrirRelGerencial4200() { return false; }
    virtual bool ImprTextoRelGerencial(const QString &/*sTexto*/) { return false; }
    virtual bool MFD_AbrirRelGerencial(const QString &/*sNomeRelatorio*/) { return false; }
    // Programming and programmed lists
    virtual bool ProgramarAliquota(const QString &/*sAliquota*/) { return false; }
    virtual bool ProgramarRelatorioGerencial(const QString &/*sIndice*/, const QString &/*sNome*/) { return false; }
    virtual bool ProgramarFormaPagamento(const QString &/*sFormaPagto*/, const QString &/*sOperacaoTEF*/) { return false; }
    // With the number the means takes in the printer: only the Epson library asks for it.
    virtual bool ProgramarFormaPagamentoNumero(const QString &sFormaPagto, const QString &sOperacaoTEF, const QString &/*sNumero*/) { return ProgramarFormaPagamento(sFormaPagto, sOperacaoTEF); }
    virtual bool ProgramarHorarioVerao() { return false; }
    virtual bool ProgramarArredondamento(bool /*bExibirMsg*/) { return false; }
    virtual bool ProgramarTruncamento(bool /*bExibirMsg*/) { return false; }
    virtual bool RetornarFormasPagtoECF(QString &/*sFormas*/) { return false; }
    virtual bool RetornarAliquotas(QString &/*sAliquotas*/) { return false; }
    // Counters
    virtual bool NumeroCCF(QString &/*sCCF*/) { return false; }
    virtual bool NumeroGNF(QString &/*sGNF*/) { return false; }
    virtual bool NumeroGRG(QString &/*sGRG*/) { return false; }
    virtual bool NumeroCDC(QString &/*sCDC*/) { return false; }
    virtual bool NumeroCER(const QString &/*sNomeRelatorio*/, QString &/*sCER*/) { return false; }
    virtual bool ObterCRZ(QString &/*sCRZ*/) { return false; }
    // The reduction counter as its own register holds it (the Daruma without detail memory).
    virtual bool NumeroCRZ(QString &/*sCRZ*/) { return false; }
    virtual bool NumeroGT(QString &/*sGT*/) { return false; }
    // Identity
    virtual bool NumSerie(QString &/*sNumSerie*/) { return false; }
    virtual bool NumSerieVerFirmWare(QString &/*sNumSerie*/, QString &/*sVersao*/) { return false; }
    virtual bool NumeroECF(QString &/*sNumero*/) { return false; }
    virtual bool NumeroUsuario(QString &/*sNumero*/) { return false; }
    virtual bool ObterCNPJ_IE(QString &/*sCNPJ*/, QString &/*sIE*/) { return false; }
    virtual bool ObterIM(QString &/*sIM*/) { return false; }
    virtual bool ObterRazaoSocial(QString &/*sRazaoSocial*/) { return false; }
    virtual bool MFAdicional(QString &/*sLetra*/) { return false; }
    virtual bool DataHoraSB(QString &/*sData*/, QString &/*sHora*/, QString &/*sLetra*/) { return false; }
    virtual bool ParamDescontoISSQN(QString &/*sParametro*/) { return false; }
    // Dates and day data
    virtual bool DataHoraImpressora(QString &/*sData*/, QString &/*sHora*/) { return false; }
    virtual bool DataHoraReducao(QString &/*sData*/, QString &/*sHora*/) { return false; }
    // The same read for a check that must not stop the operator: no box, and a printer that never
    // issued a reduction answers true with an empty date. The makers whose read shows no box for
    // such a printer answer it as their ordinary read does.
    virtual bool DataHoraReducaoSemAviso(QString &sData, QString &sHora) { return DataHoraReducao(sData, sHora); }
    virtual bool DataMovimento(QString &/*sData*/) { return false; }
    virtual bool DataMovimentoUltimaReducaoMFD(QString &/*sData*/) { return false; }
    virtual bool DadosUltimaReducaoZ(QString &/*sCOO*/, QString &/*sAT*/, QString &/*sOPNF*/, QString &/*sCRZ*/, QString &/*sCRO*/, QString &/*sDataMovimento*/) { return false; }
    virtual bool DadosUltimaReducaoCV0909(QString &/*sDados*/) { return false; }
    virtual bool VendaBruta(QString &/*sValor*/, bool /*bAnalisarRetorno*/) { return false; }
    virtual bool ObterVendaBrutaDiariaUltimaRZ(QString &/*sValor*/) { return false; }
    virtual bool DiaAberto(bool &/*bDiaAberto*/) { return false; }
    virtual bool ZPendente(bool &/*bPendente*/) { return false; }
    // Checks the printer's fiscal day before a sale (the printers that need it open it here).
    virtual bool ValidarAbrirDiaECF() { return false; }
    // Ports that the driver opens itself (true for the libraries that open their own)
    virtual bool AbrirPorta() { return true; }
    virtual bool FecharPorta() { return true; }
    virtual bool TipoUltimoDocumento(QString &/*sTipo*/) { return false; }
    // Fiscal-memory readings (printed, or into a file) and the files of the legal obligations.
    // Range kind: "1" dates, "2" COO. Dates "dd/mm/yyyy".
    virtual bool LeituraMFData(const QString &/*sDataInicial*/, const QString &/*sDataFinal*/, bool /*bCompleta*/) { return false; }
    virtual bool LeituraMFReducao(const QString &/*sInicial*/, const QString &/*sFinal*/, bool /*bCompleta*/) { return false; }
    virtual bool LeituraMFDataSerial(const QString &/*sDataInicial*/, const QString &/*sDataFinal*/, const QString &/*sArquivo*/, bool /*bCompleta*/) { return false; }
    virtual bool LeituraMFReducaoSerial(const QString &/*sInicial*/, const QString &/*sFinal*/, const QString &/*sArquivo*/, bool /*bCompleta*/) { return false; }
    virtual bool DownloadMFD(const QString &/*sTipo*/, const QString &/*sInicial*/, const QString &/*sFinal*/, const QString &/*sArquivo*/) { return false; }
    virtual bool DownloadMFDbinario(const QString &/*sTipo*/, const QString &/*sInicial*/, const QString &/*sFinal*/, const QString &/*sArquivo*/) { return false; }
    virtual bool DownloadMFbinario(const QString &/*sArquivo*/) { return false; }
    virtual bool ArquivoMFD(const QString &/*sTipo*/, const QString &/*sInicial*/, const QString &/*sFinal*/, const QString &/*sArquivo*/, bool /*bLeituraMF*/) { return false; }
    // The CAT-52 records of one movement date (the file named by the caller or by the library).
    virtual bool GerarRegistrosCAT52(const QString &/*sArquivo*/, const QDate &/*dData*/) { return false; }
    // The CAT-52 records of a whole period in one call (the libraries that write a file a day).
    virtual bool GerarRegistrosCAT52Periodo(const QString &/*sArquivo*/, const QDate &/*dInicio*/, const QDate &/*dFim*/) { return false; }
    virtual bool RelTipo60Mestre() { return false; }
    virtual bool RelTipo60Analitico() { return false; }
    // Keeps the last Z reduction's data for the type-60 records (the printers that need it).
    virtual bool SalvarDadosUltimaReducao() { return false; }
    // Restaurant printers: the coupon of a table and its items, the table check, the transfer
    // of a table, the printer's menu, the open-tables report and the bound receipt's lines.
    virtual bool AbrirCupomMesa(const QString &/*sCPF_CNPJ*/, const QString &/*sMesa*/) { return false; }
    virtual bool RegistrarItemMesa(const QString &/*sMesa*/, const QString &/*sCodigo*/, const QString &/*sDescricao*/, const QString &/*sAliquota*/, const QString &/*sQuantidade*/, const QString &/*sValorUnitario*/, const QString &/*sAcresDesc*/, const QString &/*sValorAcresDesc*/) { return false; }
    virtual bool CancelarItemMesa(const QString &/*sMesa*/, const QString &/*sCodigo*/, const QString &/*sDescricao*/, const QString &/*sAliquota*/, const QString &/*sQuantidade*/, const QString &/*sValorUnitario*/, const QString &/*sAcresDesc*/, const QString &/*sValorAcresDesc*/) { return false; }
    virtual bool AbrirConferenciaMesa(const QString &/*sMesa*/) { return false; }
    virtual bool FecharConferenciaMesa(const QString &/*sAcresDesc*/, const QString &/*sTipoAcresDesc*/, const QString &/*sValor*/) { return false; }
    virtual bool TransferenciaMesa(const QString &/*sOrigem*/, const QString &/*sDestino*/) { return false; }
    virtual bool ImprimirCardapio() { return false; }
    virtual bool ImprimirRelMesasAbertas(int /*iTipo*/) { return false; }
    virtual bool ImprimirTextoNFMesa(const QString &/*sTexto*/) { return false; }
    // The items a table holds in the printer's table memory, one text a line as the printer gives them.
    virtual bool ItensMesa(const QString &/*sMesa*/, QStringList &/*Linhas*/) { return false; }
};

// The driver of the terminal's model code; null for the codes that reach no driver (the facade
// answers those itself).
DriverECF *DriverPorModelo(int iECF);
