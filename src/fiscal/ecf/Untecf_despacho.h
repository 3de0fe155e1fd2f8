#pragma once
// How each facade operation answers for each model code: a call to the maker's driver (or to
// the restaurant twin of the Bematech driver), or a fixed answer without any call.
#include <QString>

namespace Untecf {

enum class Fabricante { Nenhum, Daruma, Bematech, Dataregis, Sweda, Elgin, Epson };

enum class Operacao {
    // follow the dispatch rule
    LeituraX, CancelarCupom, NumeroCupom, AbrirGavetaFiscal, CupomFiscalAberto, DataHoraReducao,
    DataHoraImpressora, DataMovimento, NumSerieVerFirmWare, RetornarFormasPagtoECF, LeituraMFData,
    LeituraMFReducao, NumeroSerie, ProgramarHorarioVerao, Sangria, Suprimento, FinalizarCupom, AberturaDoDia,
    // deviate
    AbrirCupom, RegistrarItem, CancelarItem, SubTotalCupomFiscal, IdentificaConsumidor, AcionarGuilhotina,
    ObterTipoUltimoDocumento, NumeroCER, AbrirCupomNFV, ImprimirTextoNF, FecharCupomNFV, AbrirRelGerencial,
    AbrirRelGerencialMFD, ImprTextoRelGerencial, RecebimentoNaoFiscal, CancelaRecebimentoNaoFiscalMFD,
    RetornaIndiceComprovanteNaoFiscal, RegistrarTotalizadorNaoFiscal, EstornarCNFV,
    ComprovanteNFNaoVinculadoAberto, ImprimirConferenciaMesaFiscal, TransferenciaMesaFiscal, ImprimirCardapio, ItensMesaFiscal,
    AdicionarProdutoCardapio, ZerarCardapio, ProgramarAliquota, ProgramarRelatorioGerencial,
    ProgramarFormaPagamento, ProgramarArredondamento, ProgramarTruncamento, ParamDescontoISSQN,
    DataHoraSoftBasicoMFAdicional, NumeroECF, UltimoItemVendido, NumeroCCF, NumeroUsuario, ObterCNPJ_IE,
    RetornarAliquotas, MFAdicional, NumeroGNF, NumeroGRG, NumeroCDC, NumeroGT, ObterIM, ObterRazaoSocial,
    VerificaECFLigado, AnalisarRetorno, EcfAbrirPorta, EcfFecharPorta,
    // fiscal day
    DiaAbertoECF, ZPendente, VendaBruta, VendaBrutaDiariaUltimaRZ, DataMovimentoUltimaReducaoZ,
    DadosUltimaReducaoZ, SalvarDadosUltimaReducaoZ, ValidarAbrirDiaECF, LeituraCRZ, NumeroCRZ,
    // memory readings into files, legal files, restaurant report
    LeituraMFDataSerial, LeituraMFReducaoSerial, DownloadMFD, DownloadMFDBinario, DownloadMFBinario, ArquivoMFD,
    GerarRegistrosCAT52, RelTipo60Mestre, RelTipo60Analitico, ImprimirRelMesasAbertas,
    // the Z reduction
    ReducaoZ,
    Quantidade
};

struct Rota
{
    enum Acao { Chamar, Verdadeiro, Falso, SemLeitura };
    Acao acao = Falso;
    Fabricante fabricante = Fabricante::Nenhum;
    bool restaurante = false;   // the BemR_ twin of the Bematech driver
    bool chamar() const { return acao == Chamar; }
    bool resposta() const { return acao == Verdadeiro || acao == SemLeitura; }
};

// The maker whose driver serves a model code by the dispatch rule.
Fabricante FabricanteDoModelo(int Modelo);
Rota RotaDe(Operacao Op, int Modelo);
QString NomeOperacao(Operacao Op);

} // namespace Untecf
