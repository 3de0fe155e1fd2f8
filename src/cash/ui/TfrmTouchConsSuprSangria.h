#pragma once
// "Consulta de Suprimento e Sangria" on touch screens: picks one supply or withdrawal of the
// current opening by touching its row.
#include <QDialog>

class QPushButton;
class QTableWidget;

class TfrmTouchConsSuprSangria : public QDialog
{
    Q_OBJECT
public:
    // Tipo "SUP" or "SAN". Numero is set to 0 first; true with the chosen number.
    static bool ExibirForm(const QString &tipo, int &numero);

    explicit TfrmTouchConsSuprSangria(const QString &titulo, QWidget *parent = nullptr);
    QTableWidget *grdCons = nullptr;
    QPushButton *btnSobe = nullptr;
    QPushButton *btnDesce = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    // The chosen row, -1 until one is chosen.
    int linhaEscolhida() const { return m_linha; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void escolher(int linha);
    void pagina(int sentido);
    int m_linha = -1;
};
