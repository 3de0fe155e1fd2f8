#pragma once
// A radio group: exclusive options in columns inside a captioned box. The box is one stop of the
// tab order (it takes the focus itself, its options take none); the arrow keys move the choice and
// a click chooses and takes the focus, while Enter, Esc and the function keys go on to the screen.
// It is read and set by index as a drop-down list is: `currentIndex`, `setCurrentIndex` (which
// announces nothing but `currentIndexChanged`), and `activated` when a person chooses.
#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

class GrupoOpcoes : public QGroupBox
{
    Q_OBJECT
public:
    // The options fill the columns top to bottom, as many rows as `colunas` leaves.
    GrupoOpcoes(const QString &titulo, const QStringList &itens, int colunas, QWidget *pai);

    int currentIndex() const { return m_atual; }
    void setCurrentIndex(int indice); // -1: none chosen
    int count() const { return int(m_botoes.size()); }
    QString itemText(int indice) const;
    QString currentText() const { return itemText(m_atual); }
    QRadioButton *botao(int indice) const;

signals:
    void activated(int indice);
    void currentIndexChanged(int indice);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void escolher(int indice, bool pessoa);
    void marcarFoco();

    std::vector<QRadioButton *> m_botoes;
    int m_atual = -1;
};
