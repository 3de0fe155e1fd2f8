// The product's picture (copied into the images folder, shown scaled) and its caption.
#include "backoffice/catalogue/ui/TfrmCadProduto.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "backoffice/catalogue/ui/TfrmCadTraducao.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

void TfrmCadProduto::LimparDadosIMG()
{
    imgPanel->clear();
    imgPanel->setFixedHeight(102);
    lblCodigoPreVisualizar->clear();
    lblDescricaoPreVisualizar->clear();
    lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("background: transparent;"));
    lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("background: transparent;"));
}

void TfrmCadProduto::PreVisualizar()
{
    lblCodigoPreVisualizar->setText(edtCodigo()->text());
    lblDescricaoPreVisualizar->setText(dbeDescricao->text());
    const QString arquivo = ImagemCatalogo::Pasta() + sImagem.trimmed();
    if (!sImagem.trimmed().isEmpty() && QFileInfo::exists(arquivo)) {
        imgPanel->setFixedHeight(80);
        imgPanel->setPixmap(QPixmap(arquivo));
        lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
        lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    } else {
        imgPanel->clear();
        imgPanel->setFixedHeight(102);
        lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("background: transparent;"));
        lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("background: transparent;"));
    }
}

void TfrmCadProduto::btAbrirImagemClick()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    const QString arquivo = escolherImagem()(this);
    if (arquivo.isEmpty())
        return;
    const QString erro = ImagemCatalogo::Verificar(arquivo);
    if (!erro.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return;
    }
    // The chosen file is shown at once, while the user still decides about a file of the same name.
    imgPanel->setFixedHeight(80);
    imgPanel->setPixmap(QPixmap(arquivo));
    lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    const QFileInfo fi(arquivo);
    const QString nome = QStringLiteral("PROD_AA") + edtCodigo()->text().trimmed() + QLatin1Char('.') + fi.suffix();
    const QString pasta = ImagemCatalogo::Pasta();
    if (QDir(fi.absolutePath()).canonicalPath() != QDir(pasta).canonicalPath()
        || fi.fileName() != nome) {
        if (QFileInfo::exists(pasta + nome)
            && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma imagem com o nome: ") + nome
                                      + QStringLiteral(", deseja sobrescrever o arquivo de imagem?"))) {
            // The product keeps its picture name, so the preview goes back to the picture that name
            // shows (none when there is none) rather than going blank: a blank preview would tell
            // the user the product has no picture while the save still writes the old one.
            PreVisualizar();
            return;
        }
        if (!ImagemCatalogo::CopiarParaPasta(arquivo, nome)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível copiar a imagem para a pasta de imagens."));
            PreVisualizar();
            return;
        }
    }
    sImagem = nome;
    if (cEstadoTabela != QLatin1Char('B'))
        PreVisualizar();
}

void TfrmCadProduto::SpeedButton2Click()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    sImagem.clear();
    LimparDadosIMG();
    if (cEstadoTabela != QLatin1Char('B'))
        PreVisualizar();
}

void TfrmCadProduto::ApresentarLegenda()
{
    edtLegenda->clear();
    const SqlValue leg = m_produto->cdsCadProduto.FieldByName(QStringLiteral("LEG_CODIGOPRODPRINC"));
    if (leg.isNull())
        return;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 LEG_LEGENDA FROM CADLEGENDA WHERE LEG_ATIVO = 'S' AND LEG_CODIGO = :C"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"C", leg.asInteger()}}) == TMDDatabase::rsOk
        && !ds->IsEmpty())
        edtLegenda->setText(ds->Field(0).asString().trimmed());
}

bool TfrmCadProduto::GravarLegenda(bool aplicar)
{
    if (cEstadoTabela != QLatin1Char('I') && cEstadoTabela != QLatin1Char('E'))
        return false;
    const QString legenda = edtLegenda->text().trimmed();
    if (legenda.isEmpty())
        return false;
    TMDCore &md = ModuloAtual();
    // The caption row commits on a transaction of its own; the product's link to it is written
    // with the product.
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
    DataSetPtr ds;
    iLegenda = 0;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 LEG_CODIGO FROM CADLEGENDA WHERE LEG_ATIVO = 'S' AND LEG_LEGENDA = :T"), ds,
                     tr.componente(), {{"T", legenda}}) == TMDDatabase::rsOk
        && !ds->IsEmpty())
        iLegenda = int(ds->Field(0).asInteger());
    if (iLegenda == 0 && MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(LEG_CODIGO) FROM CADLEGENDA"), ds, tr.componente()) == TMDDatabase::rsOk)
        iLegenda = int(ds->Field(0).asInteger()) + 1;
    bool ok = iLegenda > 0
           && MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADLEGENDA (LOJ_CODIGO, LEG_CODIGO, LEG_ATIVO, LEG_LEGENDA) "
                                                        "VALUES (:L, :C, 'S', :T) MATCHING (LOJ_CODIGO, LEG_CODIGO)"),
                                         0, tr.componente(), {{"L", loja()}, {"C", iLegenda}, {"T", legenda}})
                  == TMDDatabase::rsOk;
    if (ok) {
        tr.confirmar();
        ClientDataSet &p = m_produto->cdsCadProduto;
        p.Edit();
        p.setValue(QStringLiteral("LEG_CODIGOPRODPRINC"), iLegenda);
        p.Post();
        ok = !aplicar || m_produto->Aplicar() == 0;
    }
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na atualização da legenda. Processo cancelado."));
        return false;
    }
    return true;
}

void TfrmCadProduto::btnTraduzirClick()
{
    if (edtLegenda->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe uma legenda para tradução"));
        return;
    }
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    // The caption is registered (and linked in the product's pending changes) before its texts
    // are translated; the product itself is written by its save, with its checks.
    if (!GravarLegenda(false))
        return;
    TfrmCadTraducao::ExibirForm(QStringLiteral("CADLEGENDA"), edtLegenda->text().trimmed(), iLegenda);
}
