#include "exports/ui/TfrmMenuExportarArquivo.h"

#include "cash/MenuOperacional.h"
#include "core/Untfuncoes_dialog.h"
#include "exports/GanchosExportacao.h"
#include "exports/diarios/ui/TfrmExportarArquivoFinalizadores.h"
#include "exports/diarios/ui/TfrmExportarArquivoPelmont.h"
#include "exports/diarios/ui/TfrmExportarArquivoTabrano.h"
#include "exports/diarios/ui/TfrmExpProdTa.h"
#include "exports/ui/TelaExportacao.h"
#include "fiscal/taxfiles/ui/TfrmGerarArqMag.h"
#include "fiscal/taxfiles/ui/TfrmTaImpR60.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_tela.h"

namespace {

void indisponivel(const QString &tela)
{
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), MenuOperacional::Indisponivel(tela));
}

} // namespace

TfrmMenuExportarArquivo::TfrmMenuExportarArquivo(QWidget *parent) : TMenuPadrao(QStringLiteral("EXPORTAR ARQUIVO"), parent)
{
    setObjectName(QStringLiteral("frmMenuExportarArquivo"));
    // Four columns of up to four: 01-04, 05-08, 09-10 in their places, the three extra ones apart.
    setColunas(4);
    struct Botao
    {
        int numero;
        const char *nome;
        QString legenda;
        std::function<void()> acao;
    };
    const Botao botoes[] = {
        {1, "btnConfigGeral", QStringLiteral("Geral"), [] { TfrmExportarArquivo::ExibirForm(); }},
        {2, "btnCadLoja", QStringLiteral("Itens da Venda Mesa"), [] { TfrmExportarItensVDMesa::ExibirForm(); }},
        {3, "btnCadPdv", QStringLiteral("Livro Fiscal Eletrônico"), [] { TfrmExportarLFE::ExibirForm(); }},
        {4, "btnCadGrupoProduto", QStringLiteral("Sistema Benner"), [] { TfrmExportarDados::ExibirForm(); }},
        {5, "btnCadProdutos", QStringLiteral("Balança Toledo MGV"), [] { TfrmExportarBalanca::ExibirForm(); }},
        {6, "btnCadObs", QStringLiteral("Vendas Paraguai"), [] { TfrmGerarArqMagHechaukaLivroVendas::ExibirForm(); }},
        {7, "btnConfigGrupoProduto", QStringLiteral("Tabrano"), [] { TfrmExportarArquivoTabrano::ExibirForm(); }},
        {8, "btnConfigProduto", QStringLiteral("Ato Cotepe 35/2005"),
         [] {
             if (const auto &g = GanchosExportacao::instancia().arqLivroFiscalPAF)
                 g();
             else
                 indisponivel(QStringLiteral("Gerar Arquivo Magnético - Ato Cotepe 35-2005"));
         }},
        {9, "btnExportarPelmont", QStringLiteral("KVT"), [] { TfrmExportarArquivoPelmont::ExibirForm(); }},
        {10, "btnDadoFinaVend", QStringLiteral("Dados de Finalizadores de Venda"), [] { TfrmExportarArquivoFinalizadores::ExibirForm(); }},
        // The product file of a stand-alone terminal has no other way in.
        {11, "btnExpProdTa", QStringLiteral("Produtos para TA"), [] { TfrmExpProdTa::ExibirForm(); }},
        // the fiscal totals a micro terminal keeps, downloaded through its serial port
        {12, "btnDescarregarR60MA", QStringLiteral("Descarregar R60M/A"), [] { TfrmTaImpR60MA::ExibirForm(); }},
        {13, "btnDescarregarR60D", QStringLiteral("Descarregar R60D"), [] { TfrmTaImpR60D::ExibirForm(); }},
    };
    for (const Botao &b : botoes) {
        if (b.numero == 5 || b.numero == 9 || b.numero == 11)
            quebrarColuna();
        MendroBtnMenu *btn = adicionarBotao(b.numero, b.legenda, b.acao);
        btn->setObjectName(QLatin1String(b.nome));
        btn->setHint(QStringLiteral("%1 - %2").arg(b.numero, 2, 10, QLatin1Char('0')).arg(b.legenda));
    }
}

void TfrmMenuExportarArquivo::ExibirForm()
{
    TfrmMenuExportarArquivo menu;
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
