#pragma once
// What the catalogue screens that change many products at once share (TfrmConfigAliquotaGeral,
// TfrmConfigNFC, TfrmConfigProdutoValor, TfrmConfigProdutoVenda): the framed dialog with its
// close glyph, the "Avançado" panel that holds the screen while open, the way out that offers to
// save the listed changes first, and the help shown just after an automatic opening.
#include "kit/DialogoMendro.h"

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CatalogueBatchScreen : public DialogoMendro
{
    Q_OBJECT
public:
    // "Avançado": one value on every listed row; while it is open the screen does not close.
    QGroupBox *pnlAvancado = nullptr;

    // The title bar's close glyph, Esc and Fechar all end here: the same question first.
    void reject() override;

protected:
    CatalogueBatchScreen(const QString &titulo, QWidget *parent);

    // The group's code (4 digits), its search button "[F2]" and its description (shown only), in
    // the body; placed by the screen.
    void criarCamposGrupo(const QString &NomeCodigo, const char *NomeBotao, const QString &NomeDescricao, QLineEdit *&codigo,
                          QPushButton *&pesquisa, QLineEdit *&descricao);
    // Opens or closes "Avançado"; the grids and buttons given are off while it is open.
    void mostrarAvancado(bool Mostrar, std::initializer_list<QWidget *> Travados);
    // A new row with the quick search of the listed descriptions (40 characters), labelled.
    QHBoxLayout *criarFiltroDescricao(const QString &Rotulo, QLineEdit *&edtFiltroDescr, bool Maiusculas = true);
    // The list's order, "Código" (checked) or "Descrição", added to the row.
    void criarOrdenacao(QBoxLayout *linha, QRadioButton *&rbCodigo, QRadioButton *&rbDescricao);

    // Shows the screen over the dimmed backdrop; opened automatically (the store's first
    // configuration), the help follows 200 ms after the screen appears.
    void exibir(bool Automatico, const std::function<QString()> &ajuda);

    // Whether the way out offers to save (a list open with changes the operator may save).
    virtual bool perguntarAoFechar() const = 0;
    // The save offered on the way out; false keeps the screen open (a row refused, say).
    [[nodiscard]] virtual bool salvarAoFechar() = 0;
    virtual QString perguntaSalvar() const;

    void closeEvent(QCloseEvent *e) override;

private:
    bool confirmarFechamento();
    bool m_fechamentoConfirmado = false;
};
