#pragma once
// The frame of the two waiter terminals (on tables and on tab cards): the title bar, the item list
// of this visit with the quantity keys, the categories, the product tiles and the code pad, the
// button bar whose captions and keys follow the kind of waiter terminal, the production hold, and
// the frozen screen with "Aguarde, processando..." while the sale is stored. What a launch does and
// what each button does belong to the screen built on it; the shared rules are RegrasGarcom.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"
#include "sale/composition/RegrasGarcom.h"

#include <QDialog>
#include <functional>
#include <vector>

class AreaProdutosTouch;
class QGridLayout;
class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace PecasTouchVenda {
class ModeloCupom;
}

class TelaGarcom : public QDialog
{
public:
    // objeto: the window's object name; TipoVenda: 3 tables, 4 cards (the categories and the
    // title bar); ModoGaveta: the drawer's mode on a terminal that logs in by touch.
    TelaGarcom(const char *objeto, const QString &titulo, int TipoVenda, QWidget *parent = nullptr);
    ~TelaGarcom() override;

    // A touch waiter terminal (captions without keys, the keys of the bar not answered).
    bool bTouch = false;
    Currency rQtde = Currency(1);
    QString gs_ItemEspeProd; // "S" while new items are held back from production

    // Sets the enabled state of the button bar and of both grids at once.
    void HabilitarBarraBotoesVD(bool habilitar);

protected:
    // Builds the bar from the screen's buttons (their captions written later by Mostrar), in rows
    // of `colunas`; the quantity, information and production buttons are the frame's own.
    void montarBotoes(std::vector<RegrasGarcom::Botao> botoes, int colunas);
    QPushButton *botao(const char *nome) const;
    // Connects the button of that name; its key presses it on a keyboard terminal when enabled.
    void aoClicar(const char *nome, std::function<void()> acao);
    // The header of the item list, above the quantity keys: the screen puts its labels there.
    QGridLayout *cabecalho() const { return m_cabecalho; }

    // The kind of terminal, the captions, the code pad open on a keyboard terminal, the categories.
    void Mostrar();
    // Writes the captions of the touch (true) or of the keyboard form.
    void AtalhoBotao(bool touch);
    void mostrarQtde();
    // The item list of this visit: the sale's items from `primeiroItem` on.
    void atualizarCupom(int VEN_CONTROLE, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF);
    bool cupomVazio() const;
    // Runs `passo` on the frozen screen under "Aguarde, processando...", unfrozen afterwards
    // whatever happens.
    void congelado(const std::function<void()> &passo);
    // Looks the code up and launches it (the screen's own rules). True when launched.
    virtual bool lancar(const QString &codigo, int nivel) = 0;
    // Deletion mode ("Excluir Item"): the bar and the grids are off, the list's rows take marks
    // and the panel's "Confirmar Exclusão" hands them to excluirMarcados. With
    // CFG_TLGPERMEXCITEMLANCADOANT "S" the list shows the items launched before this visit too.
    // A screen without deletion rules keeps the button telling so.
    virtual bool exclusaoDisponivel() const { return false; }
    // Deletes the items marked on cdsCupom (the screen's rules), then shows its list again.
    virtual void excluirMarcados() {}
    void AtivaModoExclusao(bool ativar);
    // The buttons the deletion mode switches off on this screen, by name; none given: the whole
    // bar. The others (the production buttons, the information toggle) stay as they were.
    void BotoesForaDaExclusao(std::vector<const char *> nomes) { m_botoesExclusao = std::move(nomes); }
    bool modoExclusao() const { return m_modoExclusao; }
    // "Compor Produto" and "Produto Combinado": the screen's composition and combination; a screen
    // without them keeps the buttons telling so.
    virtual bool composicaoDisponivel() const { return false; }
    virtual void compor() {}
    virtual void combinar() {}
    // The drawer's mode of this screen on a terminal that logs in by touch ("TS" or "TG").
    virtual QString modoGaveta() const = 0;

    void keyPressEvent(QKeyEvent *e) override;
    // The code field gives the screen's keys to the screen first (the bar's keys and the quantity
    // keys) and takes only digits.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    int primeiroItem = 1; // the first item number of this visit
    ClientDataSet cdsCupom;
    AreaProdutosTouch *m_area = nullptr;
    QLabel *lblQtde = nullptr;
    QWidget *pnlBgBotoes = nullptr;

private:
    int m_tipoVenda;
    std::vector<RegrasGarcom::Botao> m_botoes;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    QListView *dbcgCupom = nullptr;
    QGridLayout *m_cabecalho = nullptr;
    QWidget *m_painelExclusao = nullptr;
    bool bProdInfo = false;
    bool m_modoExclusao = false;
    std::vector<const char *> m_botoesExclusao;
    std::vector<QPushButton *> m_desligadosExclusao; // switched off by the deletion mode, back on after it
    bool bSelectAll = false;
    // The list: this visit's items, or every item while deleting earlier ones is allowed.
    void filtrarCupom();
};
