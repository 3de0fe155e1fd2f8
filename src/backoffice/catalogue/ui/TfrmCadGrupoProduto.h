#pragma once
// "Cadastro de Grupo de Produto": the product groups of a store (CADGRUPOPRODUTO), with their
// shortcut on the sale screens and the look of their touch-screen button.
#include "kit/TCadPadrao.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCadGrupoProduto : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadGrupoProduto(QWidget *parent = nullptr);

    // Opens the screen modally for the permission key and the counter column.
    static void ExibirForm(const QString &sFrmName = QStringLiteral("frmCadGrupoProduto"),
                           const QString &CampoControle = QStringLiteral("GRP_CODIGO"));
    // The picture dialog ("Selecione um arquivo de imagem para o Grupo de Produto"); tests replace it.
    static std::function<QString(QWidget *)> &escolherImagem();

    void AnalisarModoTabela(bool Incluir) override;
    void LimparDados() override;
    // Loads the group of the current store; true when it exists.
    bool ExibirDados(int codigo);
    void PreVisualizar();
    void btAbrirImagemClick();
    void btLimparImagemClick();
    void salvar();
    void excluir();
    // A colour chosen on a colour list (its text form, "clNone" for none).
    void definirCor(QComboBox *cbx, const QString &texto);

    QCheckBox *ckbAtivo, *ckbAtalho, *ckbAtalhoPDA;
    QLineEdit *dedDtDesat, *edtDescricao, *edtPrioridade;
    QComboBox *ccbCOR1FUNDO, *ccbCOR2FUNDO, *ccbCORFONTECODIGO, *ccbCORFONTEDESCRICAO;
    QPushButton *btAbrirImagem, *btLimparImagem;
    QLabel *imgPanel, *lblCodigoPreVisualizar, *lblDescricaoPreVisualizar;
    // Pending appearance values: background 1 and 2, description and code font, picture name.
    QString sCor1, sCor2, sCorDescricao, sCorCodigo, sImagem;

protected:
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void voltar();
    void atalhoAlterado();
    void ativoAlterado();
    // A colour button changed; cor1Pendente is the pending first background before the change.
    void corAlterada(QComboBox *cbx, const QString &cor1Pendente);
    // The preview shows the file (80 pixels high, labels opaque).
    void mostrarImagem(const QString &arquivo);
    // A chosen file not taken: the preview from the pending values again.
    void voltarImagemPendente();
    bool m_carregando = false;
};
