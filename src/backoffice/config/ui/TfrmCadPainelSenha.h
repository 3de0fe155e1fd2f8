#pragma once
// "Cadastro de Painel de Senha": the order-number panels of the store, with the picture behind
// the numbers, the alert sound and how often it sounds, and the colour of the text. The picture
// and the sound are copied into the panel folders under the panel's own names.
#include "backoffice/devices/ui/CadastroDispositivo.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
#include <QLineEdit>
class QSpinBox;

class TfrmCadPainelSenha : public CadastroDispositivo
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadPainelSenha();

    // The file the operator chose (title, filter); empty when none. Tests replace it.
    static std::function<QString(const QString &titulo, const QString &filtro)> &escolherArquivo();

    QLineEdit *edtDescricao, *edtImagem, *edtAlerta;
    QCheckBox *ckbAtivo;
    QSpinBox *edtQtdeAlerta;
    QComboBox *cbxCor;
    QLabel *imgPanel; // the chosen picture, as the panel shows it behind the numbers

    void EscolherImagem();
    void RemoverImagem();
    void EscolherAlerta();
    // A colour chosen on the button ("Outras..." opens the colour dialog) becomes the colour held.
    void EscolherCor();
    // Entering the code field: the base's fields and the picture, preview, sound, colour (white,
    // none held), signal count and "Ativo".
    void LimparDados() override;
    // The colour as stored: the name the colour routines write, empty when none.
    const QString &corNome() const { return m_corNome; }

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override { return edtDescricao; }
    QString Descricao() const override;
    QString TextoAuditoria(int codigo, bool comAtivo) const override;
    void NovoRegistro() override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;

private:
    // The preview of the picture named in edtImagem, from the picture folder; empty when the name
    // is empty or the file is missing or is no picture.
    void MostrarImagem();
    // Copies `origem` into `pasta` as prefix + code + its extension, asking before it replaces a
    // file: the name in the folder and whether it was copied, refused or failed (said).
    struct Copia
    {
        enum Resultado { Copiada, Recusada, Falhou } resultado = Falhou;
        QString nome;
    };
    Copia copiar(const QString &origem, const QString &pasta, const QString &prefixo);
    QString m_corNome;
};
