// Model queries and the dispatch table of the facade.
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_despacho.h"

#include "core/Untfuncoes_text.h"

#include <array>

namespace Untecf {

namespace {

// One text per operation, one cell per model code 0..9 and a last one for every other code:
// r the rule's driver, R the Bematech restaurant twin, T true and F false without a call,
// N no reading at all.
struct Linha
{
    // The key under which linha() files the row, so rows may stand in any order in the table.
    Operacao op;
    // The text that reaches the log through NomeOperacao(). It need not match the enumerator:
    // LeituraCRZ is logged as "ObterCRZ".
    const char *nome;
    // Must hold exactly 11 characters, because RotaDe() reads position 10 for codes outside 0..9.
    // With only ten, that position would be the terminating zero, which falls into the default
    // case there and would be taken as a driver call.
    const char *celulas;
};

// The usual row: models 1 to 4 and 6 to 9 go to their driver, while 0, 5 and every other code get
// false. Model 4 has a small r here, so its restaurant twin is not selected.
constexpr const char *Regra = "FrrrrFrrrrF";

// Each operation below Quantidade needs a row, since linha() follows its pointer without a test.
// If an operation stood twice, the later row would win. A capital R appears only in the cell of
// model 4, and the cells of 0, 5 and the last column never lead to a driver, in line with
// FabricanteDoModelo().
const Linha Tabela[] = {
    {Operacao::LeituraX, "LeituraX", Regra},
    {Operacao::CancelarCupom, "CancelarCupom", Regra},
    {Operacao::NumeroCupom, "NumeroCupom", Regra},
    {Operacao::AbrirGavetaFiscal, "AbrirGavetaFiscal", Regra},
    {Operacao::CupomFiscalAberto, "CupomFiscalAberto", Regra},
    {Operacao::DataHoraReducao, "DataHoraReducao", Regra},
    {Operacao::DataHoraImpressora, "DataHoraImpressora", Regra},
    {Operacao::DataMovimento, "DataMovimento", Regra},
    {Operacao::NumSerieVerFirmWare, "NumSerieVerFirmWare", Regra},
    {Operacao::RetornarFormasPagtoECF, "RetornarFormasPagtoECF", Regra},
    {Operacao::LeituraMFData, "LeituraMFData", Regra},
    {Operacao::LeituraMFReducao, "LeituraMFReducao", Regra},
    {Operacao::NumeroSerie, "NumeroSerie", Regra},
    {Operacao::ProgramarHorarioVerao, "ProgramarHorarioVerao", Regra},
    {Operacao::Sangria, "Sangria", Regra},
    {Operacao::Suprimento, "Suprimento", Regra},
    {Operacao::FinalizarCupom, "FinalizarCupom", Regra},
    {Operacao::AberturaDoDia, "AberturaDoDia", Regra},
    //                                                               0123456789o
    {Operacao::AbrirCupom, "AbrirCupom", "FrrrRFrrrrF"},
    {Operacao::RegistrarItem, "RegistrarItem", "FrrrRFrrrrF"},
    {Operacao::CancelarItem, "CancelarItem", "FrrrRFrrrrF"},
    {Operacao::SubTotalCupomFiscal, "SubTotalCupomFiscal", "FrrrrFFrrrF"},
    {Operacao::IdentificaConsumidor, "IdentificaConsumidor", "FrTrTFTrrrF"},
    {Operacao::AcionarGuilhotina, "AcionarGuilhotina", "TrrTTTTrrrT"},
    {Operacao::ObterTipoUltimoDocumento, "ObterTipoUltimoDocumento", "FrFrFFFrFrF"},
    {Operacao::NumeroCER, "NumeroCER", "FrrrTFTrrrF"},
    {Operacao::AbrirCupomNFV, "AbrirCupomNFV", "FrrrrFFrrrF"},
    {Operacao::ImprimirTextoNF, "ImprimirTextoNF", "FrrrRFrrrrF"},
    {Operacao::FecharCupomNFV, "FecharCupomNFV", "FrrrrFFrrrF"},
    {Operacao::AbrirRelGerencial, "AbrirRelGerencial", "FrrrrFrrrrF"},
    {Operacao::AbrirRelGerencialMFD, "AbrirRelGerencialMFD", "FrrrrFrrrrF"},
    {Operacao::ImprTextoRelGerencial, "ImprTextoRelGerencial", "FrrrrFrrrrF"},
    {Operacao::RecebimentoNaoFiscal, "RecebimentoNaoFiscal", "FrrrrFTrrrF"},
    {Operacao::CancelaRecebimentoNaoFiscalMFD, "CancelaRecebimentoNaoFiscalMFD", "FrrrrFFrFFF"},
    {Operacao::RetornaIndiceComprovanteNaoFiscal, "RetornaIndiceComprovanteNaoFiscal", "FrrrrFTrrrF"},
    {Operacao::RegistrarTotalizadorNaoFiscal, "RegistrarTotalizadorNaoFiscal", "FrrrrFTrrrF"},
    {Operacao::EstornarCNFV, "EstornarCNFV", "TTrTrTFrrrT"},
    {Operacao::ComprovanteNFNaoVinculadoAberto, "ComprovanteNFNaoVinculadoAberto", "FrrrrFFrrrF"},
    {Operacao::ImprimirConferenciaMesaFiscal, "ImprimirConferenciaMesaFiscal", "FFFFRFFFFFF"},
    {Operacao::TransferenciaMesaFiscal, "TransferenciaMesaFiscal", "FFFFRFFFFFF"},
    {Operacao::ImprimirCardapio, "ImprimirCardapio", "FFFFRFFFFFF"},
    {Operacao::ItensMesaFiscal, "ItensMesaFiscal", "FFFFRFFFFFF"},
    {Operacao::AdicionarProdutoCardapio, "AdicionarProdutoCardapio", "FFFFFFFFFFF"},
    {Operacao::ZerarCardapio, "ZerarCardapio", "FFFFFFFFFFF"},
    {Operacao::ProgramarAliquota, "ProgramarAliquota", "FrrFrFFrrrF"},
    {Operacao::ProgramarRelatorioGerencial, "ProgramarRelatorioGerencial", "FrrFrFFrrrF"},
    {Operacao::ProgramarFormaPagamento, "ProgramarFormaPagamento", "FrrFrFFrrrF"},
    {Operacao::ProgramarArredondamento, "ProgramarArredondamento", "FrrrrFFrrFF"},
    {Operacao::ProgramarTruncamento, "ProgramarTruncamento", "FrrrrFFrrFF"},
    {Operacao::ParamDescontoISSQN, "ParamDescontoISSQN", "FrrFFFFrrrF"},
    {Operacao::DataHoraSoftBasicoMFAdicional, "DataHoraSoftBasicoMFAdicional", "FrrrTFTrrrF"},
    {Operacao::NumeroECF, "NumeroECF", "FrrrrFTrrrF"},
    {Operacao::UltimoItemVendido, "UltimoItemVendido", "FrrrrFTrrrF"},
    {Operacao::NumeroCCF, "NumeroCCF", "FrrrTFTrTrF"},
    {Operacao::NumeroUsuario, "NumeroUsuario", "FrrrTFTrrrF"},
    {Operacao::ObterCNPJ_IE, "ObterCNPJ_IE", "FrrrTFTrrrF"},
    {Operacao::RetornarAliquotas, "RetornarAliquotas", "FrrrTFTrrrF"},
    {Operacao::MFAdicional, "MFAdicional", "FrrrTFTrrrF"},
    {Operacao::NumeroGNF, "NumeroGNF", "TrrrTTTrrrT"},
    {Operacao::NumeroGRG, "NumeroGRG", "TrrrTTTrrrT"},
    {Operacao::NumeroCDC, "NumeroCDC", "TrrrTTTrrrT"},
    {Operacao::NumeroGT, "NumeroGT", "TrrrTTTrrrT"},
    {Operacao::ObterIM, "ObterIM", "TrrrTTTrrrT"},
    {Operacao::ObterRazaoSocial, "ObterRazaoSocial", "TrrrTTTrrrT"},
    {Operacao::VerificaECFLigado, "VerificaECFLigado", "TrrrTTTrrrT"},
    {Operacao::AnalisarRetorno, "AnalisarRetorno", "FrTrTFrrrrF"},
    {Operacao::EcfAbrirPorta, "EcfAbrirPorta", "FTTTTFrrTrF"},
    {Operacao::EcfFecharPorta, "EcfFecharPorta", "FTTTTFrrTrF"},
    {Operacao::DiaAbertoECF, "DiaAbertoECF", "FrrrrFrrrrF"},
    {Operacao::ZPendente, "ZPendente", "FrrrrFFrrrF"},
    {Operacao::VendaBruta, "VendaBruta", "FrrrrFrrrrF"},
    {Operacao::VendaBrutaDiariaUltimaRZ, "VendaBrutaDiariaUltimaRZ", "TrrrTTTrrrT"},
    {Operacao::DataMovimentoUltimaReducaoZ, "DataMovimentoUltimaReducaoZ", "TTrTTTTrTTT"},
    {Operacao::DadosUltimaReducaoZ, "DadosUltimaReducaoZ", "TrrrrTTrrrT"},
    {Operacao::SalvarDadosUltimaReducaoZ, "SalvarDadosUltimaReducaoZ", "FrFrFFFFFFF"},
    {Operacao::ValidarAbrirDiaECF, "ValidarAbrirDiaECF", "FTTTTFTTrrF"},
    {Operacao::LeituraCRZ, "ObterCRZ", "NrrrrNTrrrN"},
    // the reduction counter register only the Daruma offers
    {Operacao::NumeroCRZ, "NumeroCRZ", "FrFrFFFFFFF"},
    {Operacao::LeituraMFDataSerial, "LeituraMFDataSerial", Regra},
    {Operacao::LeituraMFReducaoSerial, "LeituraMFReducaoSerial", Regra},
    {Operacao::DownloadMFD, "DownloadMFD", Regra},
    {Operacao::DownloadMFDBinario, "DownloadMFDBinario", Regra},
    {Operacao::DownloadMFBinario, "DownloadMFBinario", Regra},
    {Operacao::ArquivoMFD, "ArquivoMFD", Regra},
    {Operacao::GerarRegistrosCAT52, "GerarRegistrosCAT52", Regra},
    {Operacao::RelTipo60Mestre, "RelTipo60Mestre", Regra},
    {Operacao::RelTipo60Analitico, "RelTipo60Analitico", Regra},
    {Operacao::ImprimirRelMesasAbertas, "ImprimirRelMesasAbertas", "FFFFRFFFFFF"},
    {Operacao::ReducaoZ, "ReducaoZ", Regra},
};

const Linha &linha(Operacao op)
{
    // Built once, on the first call, and then reused; the language makes this initialization of a
    // local static happen once even when threads arrive together. Later lookups are a plain array
    // access instead of a search through the table.
    static const auto indice = [] {
        // The empty braces start all pointers as null, so an operation without a row stays null
        // rather than holding a random address.
        std::array<const Linha *, size_t(Operacao::Quantidade)> i{};
        for (const Linha &l : Tabela)
            i[size_t(l.op)] = &l;
        return i;
    }();
    // Precondition: op is below Quantidade and has a row. Nothing is checked here, so a new
    // enumerator must come with its table row.
    return *indice[size_t(op)];
}

} // namespace

// Model 5 has no maker here although EcfMarca() and EcfMarcaExtenso() name it as a Daruma. The two
// agree with the table: no cell of model 5 leads to a driver, so the names serve for texts only.
Fabricante FabricanteDoModelo(int Modelo)
{
    switch (Modelo) {
    case 1: case 3: return Fabricante::Daruma;
    case 2: case 4: return Fabricante::Bematech;
    case 6: return Fabricante::Dataregis;
    case 7: return Fabricante::Sweda;
    case 8: return Fabricante::Elgin;
    case 9: return Fabricante::Epson;
    default: return Fabricante::Nenhum;
    }
}

Rota RotaDe(Operacao Op, int Modelo)
{
    // Negative codes and those above 9 share the last cell. AbrirCupom with model 12 reads
    // position 10 of "FrrrRFrrrrF", an F, and so answers false.
    const char c = linha(Op).celulas[(Modelo >= 0 && Modelo <= 9) ? Modelo : 10];
    Rota r;
    switch (c) {
    case 'T': r.acao = Rota::Verdadeiro; break;
    case 'F': r.acao = Rota::Falso; break;
    case 'N': r.acao = Rota::SemLeitura; break;
    // Both r and R land here. AbrirCupom with model 4 reads R and gives a call to Bematech with
    // restaurante true; model 2 reads r and gives the same maker with restaurante false.
    default:
        r.acao = Rota::Chamar;
        // Set only for a route that calls a driver; on a fixed answer the maker keeps the default
        // of Rota and tells nothing.
        r.fabricante = FabricanteDoModelo(Modelo);
        r.restaurante = c == 'R';
        break;
    }
    return r;
}

QString NomeOperacao(Operacao Op)
{
    return QString::fromLatin1(linha(Op).nome);
}

// One letter per maker, which logECF() passes to the printer log. D is Daruma and E is Elgin, so
// Dataregis is R and Epson is P. Codes without a maker give an empty text.
QString EcfMarca(int Modelo)
{
    switch (Modelo) {
    case 1: case 3: case 5: return QStringLiteral("D");
    case 2: case 4: return QStringLiteral("B");
    case 6: return QStringLiteral("R");
    case 7: return QStringLiteral("S");
    case 8: return QStringLiteral("E");
    case 9: return QStringLiteral("P");
    default: return QString();
    }
}

QString EcfMarcaExtenso(int Modelo)
{
    switch (Modelo) {
    case 1: case 3: case 5: return QStringLiteral("DARUMA");
    case 2: case 4: return QStringLiteral("BEMATECH");
    case 6: return QStringLiteral("DATAREGIS");
    case 7: return QStringLiteral("SWEDA");
    case 8: return QStringLiteral("ELGIN");
    case 9: return QStringLiteral("EPSON");
    default: return QString();
    }
}

// A property of the model, not of a call: LeituraX on model 4 still has a route with restaurante
// false. To choose the twin's operation use interno::restaurante(), which asks the table.
bool EcfRestaurante(int Modelo)
{
    return Modelo == 4 || Modelo == 5;
}

// Covers the restaurant model 4 as well; to single that one out, combine it with EcfRestaurante().
bool EcfBematech(int Modelo)
{
    return Modelo == 2 || Modelo == 4;
}

// Unknown codes get 48 too, so callers always receive a usable width. A line filled to the 56
// columns of model 9 would be 8 too long for the others.
int QuantidadeColunas(int Modelo)
{
    return Modelo == 9 ? 56 : 48;
}

// The marks differ by maker, so text must be marked for the model that will print it. Models 6, 8
// and unknown codes have none and print the text plain.
QString AtivarNegrito(int Modelo)
{
    switch (Modelo) {
    case 1: case 3: case 5: return QStringLiteral("<b>");
    case 2: case 4: return QString(QChar(0x1B)) + QLatin1Char('E');
    case 7: return QString(QChar(0x16)) + QChar(0xA7);
    case 9: return QStringLiteral("<AN>");
    default: return QString();
    }
}

// Its cases must stay in step with AtivarNegrito(): a model with an opening mark but no closing
// one would leave bold switched on.
QString DesativarNegrito(int Modelo)
{
    switch (Modelo) {
    case 1: case 3: case 5: return QStringLiteral("</b>");
    case 2: case 4: return QString(QChar(0x1B)) + QLatin1Char('F');
    case 7: return QString(QChar(0x16)) + QChar(0xA6);
    case 9: return QStringLiteral("<DN>");
    default: return QString();
    }
}

// Wraps the text in the model's two marks: "TOTAL" becomes "<b>TOTAL</b>" for model 1 and stays
// "TOTAL" for model 8. The marks lengthen the string, by 7 characters for model 1, so padding to
// QuantidadeColunas() has to be worked out on the bare text.
QString AtivarNegrito(int Modelo, const QString &Texto)
{
    // Blank text gives an empty result instead of a pair of marks around nothing. Trimming is for
    // this test only: other text keeps its outer blanks, and with them its alignment.
    if (Texto.trimmed().isEmpty())
        return QString();
    return AtivarNegrito(Modelo) + Texto + DesativarNegrito(Modelo);
}

} // namespace Untecf
