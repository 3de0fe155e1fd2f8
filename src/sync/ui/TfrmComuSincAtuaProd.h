#pragma once
#include "kit/Untfuncoes_tela.h"
// The table-update screen ("Sincronismo - Atualização de Tabelas"): the product and promotion
// updates, on-line (the files fetched from the head office first) or off-line (the files already
// in the exchange folder), and when the last ones ran. The progress window of the updates is
// TfrmComuSincAtuaProdAnda.
#include "kit/DialogoMendro.h"
#include "sync/AtualizacaoTabelas.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QWidget;
class MendroBtnMenu;

class TfrmComuSincAtuaProdAnda : public DialogoMendro, public AtualizacaoTabelas::Progresso
{
    Q_OBJECT
public:
    explicit TfrmComuSincAtuaProdAnda(QWidget *parent = nullptr);
    void abrir(const QString &titulo, const QString &cabecalho) override;
    void status(const QString &texto) override;
    void posicao(int percentual) override;
    void fechar() override;

private:
    // The dimmed backdrop, from the window's creation to its end.
    Untfuncoes::TelaAlphaBlend m_fundo;
    QLabel *m_cabecalho;
    QLabel *lbAndamento;
    QProgressBar *pgbAndamento;
    QLabel *pnlStatus;
};

class TfrmComuSincAtuaProd : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmComuSincAtuaProd(bool atualizaPromocoes, QWidget *parent = nullptr);
    static void ExibirForm(bool AtualizaPromocoesManualmente, bool AtualizaOnLineAuto);

    void btnProdOnLineClick();
    void btnProdOffLineClick();
    void btnPromoOnLineClick();
    void btnPromoOffLineClick();

    // The store combo and the last-update labels, as ExibirForm fills them before showing.
    bool preencherLojas();
    void AtuaInfoUltiAtua();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int lojaSelecionada() const;
    void atualizarProdutos(bool online);
    void atualizarPromocoes(bool online);

    bool m_promocoes;
    QComboBox *cbxLoja;
    QLabel *lblUltiProd;
    QLabel *lblKeyProd;
    QLabel *lblUltiProm;
    QWidget *pnlPromocao;
};

// Button 01 of the communication menu, "Atualização de Tabelas".
void AtualizacaoTabelasMenu();
