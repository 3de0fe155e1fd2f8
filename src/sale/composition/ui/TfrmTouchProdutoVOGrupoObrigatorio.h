#pragma once
// The touch screen of one group step of a guided sale: the products of the step's touch group as
// tiles, each touch launching the product tied to the main item, until the step's quantity is
// reached. A mandatory step is left only by cancelling the product's launch (which undoes the
// guided sale); an optional one ("Sugestão") may be left with "Continuar".
#include "sale/composition/VendaOrientada.h"
#include "kit/TileVenda.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QKeyEvent;

class TfrmTouchProdutoVOGrupoObrigatorio : public QDialog
{
    Q_OBJECT
public:
    // True when the step ended by completion, a nested guided sale or "Continuar"; false when the
    // operator cancelled.
    [[nodiscard]] static bool ExibirForm(const EntradaPassoVO &Entrada, SaidaPassoVO &Saida);
    // Fills the guided sale's step-screen hook.
    static void Registrar();

    TfrmTouchProdutoVOGrupoObrigatorio(PassoGrupoVO &regras, bool digitacao, QWidget *parent = nullptr);

    // The step's tiles as painted: the group's colours, or the products' pictures when `imagens`.
    [[nodiscard]] static std::vector<Untfuncoes::TileVenda> TilesDoPasso(const PassoGrupoVO &regras, bool imagens);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void tocar(int linha);
    void digitar();
    void cancelar();
    void atualizar();

    PassoGrupoVO &m_regras;
    std::vector<Untfuncoes::TileVenda> m_tiles;
    QListView *dbcgProduto = nullptr;
    QStringListModel *m_mProduto = nullptr;
    QStringListModel *m_mItens = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblQtde = nullptr;
    QLineEdit *edCodigo = nullptr;
    QPushButton *btnCancelar = nullptr;
};
