#pragma once
// What the registration screens of staff, profiles and suppliers add to the registration base: the
// question before overwriting an existing code from "Incluir", the question before saving, the
// insert that moves to the next free code when another terminal took the proposed one, and the
// audit row of each change.
#include "kit/TCadPadrao.h"

#include <QVector>
#include <functional>

struct tOpcao;
struct tCampo;

class CadastroPessoas : public TCadPadrao
{
    Q_OBJECT
public:
    // perguntaExiste: the question asked when "Incluir" meets an existing code, %1 the code;
    // modulo: the audit module code (0: no audit row).
    CadastroPessoas(const QString &titulo, const QString &perguntaExiste, int modulo, QWidget *parent = nullptr);

    void AnalisarModoTabela(bool Incluir) override;

    // Fills the store selector with the stores where the user may open the screen; false (the
    // refusal shown) when there is none.
    bool prepararLojas();
    // Shows the screen modally over the dimmed backdrop.
    void exibir();

protected:
    // The text of the audit rows: code, " - " and the record's name.
    virtual QString textoLog() const = 0;
    // Asks "Confirma a inclusão?" / "alteração?"; on No returns to browsing.
    bool confirmarGravacao();
    void voltarParaNavegacao();
    // Runs the insert with the code on the screen, and again with the next code while the
    // database answers with a duplicate key. The code used is left on the screen.
    bool inserirComProximoCodigo(const std::function<quint8(int codigo)> &inserir);
    void gravarLog(int acao);
    bool ExcluirRegistro() override;
    // F12: the fiscal menu, where the terminal offers it.
    void keyPressEvent(QKeyEvent *e) override;
    // Upper-cases what is typed into the edit.
    static void maiusculas(QLineEdit *e);
    // The search dialog on the store's rows of the table; true when a code was chosen.
    bool pesquisar(const QString &titulo, const QString &tabela, const QVector<struct tOpcao> &opcoes,
                   const QVector<struct tCampo> &campos, const QString &campoCodigo);
    // A code above the screen's highest (the table's 16-bit column unless the screen says).
    bool codigoForaDoLimite();
    // Esc also walks back to the previous control (from "Incluir" to the code when asked).
    void definirEscVoltaControle(bool incluirVoltaAoCodigo = false);
    // Codes of at most `digitos` digits, typed by the user (none proposed).
    void definirCodigoDigitado(int digitos);
    // The city code field: true when empty or a registered city (its name and state then go to
    // `cidade` when given); otherwise "Código da cidade não cadastrado." and the code is cleared.
    static bool conferirCidade(QLineEdit *cid, QLineEdit *cidade = nullptr);
    // "Consulta de Cidade" (F2 on the city code); true with the chosen code in the field.
    static bool pesquisarCidade(QLineEdit *cid);
    // The city search of a city code field, by F2 in it or by the button beside it: the chosen
    // code goes into the field, which is looked up (its name and state to `cidade`), and the
    // focus moves on; without a choice the field keeps the focus.
    void buscarCidade(QLineEdit *cid, QLineEdit *cidade);
    // That button ("btnCidCodigo", captioned as the screen says), out of the tab order.
    QPushButton *botaoCidade(QLineEdit *cid, QLineEdit *cidade, const QString &legenda);
    // The digits of a masked text (CPF, CNPJ).
    static QString digitos(const QString &t);

    int m_modulo;
    QString m_perguntaExiste;
    int m_codigoMaximo;
    bool m_escVolta = false;
    bool m_escIncluirAoCodigo = false;
};
