#pragma once
// "Gerar Arquivo de Movimento": the store's closed cash days of a period, exported or not; the
// ticked ones (at most 31) are written and sent to the head office again.
#include "kit/DialogoMendro.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmComuSincGerarArqDataNaoExpo : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmComuSincGerarArqDataNaoExpo();
    // True when a movement file was written.
    static bool ExibirForm();

    bool Consultar();
    void SelecionarTudo();
    bool Exportar();

    QComboBox *cbxLoja;
    QLineEdit *dedInicial;
    QLineEdit *dedFinal;
    QListWidget *lbxDatas;
    QPushButton *btnConsultar;
    QPushButton *btnExportar;
    QPushButton *btnSelecionarTudo;
    QPushButton *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool Preparar();
    void EscolherLoja();
    bool exportou = false;
};
