#pragma once
// On-screen keypads for touch screens: they type into the focused edit of their window.
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class PainelTeclado : public QWidget
{
    Q_OBJECT
public:
    enum class Tipo { Numerico, Alfanumerico };
    // Numeric pads may offer the decimal comma.
    explicit PainelTeclado(Tipo tipo, QWidget *parent = nullptr, bool virgula = false);

    // The look of the keys, for other keypads of touch screens.
    static QString estiloTeclas();

    // A numeric pad with "Limpar", "⌫" and a wide "Enter" under the digits, whose keys hand their
    // text to `aoTeclar` instead of typing (for dialogs that judge each key themselves). Keys are
    // named btn0..btn9, btnLimpar, btnApagar, btnEnter.
    static QWidget *criarTecladoComEnter(QWidget *pai, const QString &nome,
                                         const std::function<void(const QString &)> &aoTeclar);
    static QString teclaApagar() { return QStringLiteral("⌫"); }
    static QString teclaLimpar() { return QStringLiteral("Limpar"); }
    static QString teclaEnter() { return QStringLiteral("Enter"); }

    // Edit that receives the keys when none of the window has the focus.
    void setAlvoPadrao(QLineEdit *e) { m_alvoPadrao = e; }

private:
    QLineEdit *alvo() const;
    void digitar(const QString &t);
    void apagar();
    void limpar();
    void alternarMaiusculas();
    QPushButton *criarTecla(const QString &texto, const std::function<void()> &acao);
    QLineEdit *m_alvoPadrao = nullptr;
    bool m_maiusculas = true;
    QList<QPushButton *> m_letras;
};
