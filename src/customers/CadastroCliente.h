#pragma once
// The quick customer registration of the sale terminals ("Cadastro de Cliente"), without
// widgets: one customer opened by code (a new one when there is none), the fee entries or regions
// of the store's delivery-fee mode, the agreements, and the save with every check a delivery, an
// account or an electronic consumer invoice needs. The row and its document are stored in one
// transaction; a new customer that loses its code to another terminal draws the next one.
#include "core/TMDIdentity.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <vector>

struct DadosCadastroCliente
{
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_CEP, CLI_REFERENCIA, CLI_OBSERVACAO, CLI_EMAIL;
    int CLI_ENDNUM = 0;
    int CID_CODIGO = 0;
    QDate CLI_DTNASC, CLI_DTCAD;
    int CNV_CODIGO = 0;
    int TXE_CODIGO = 0, REG_CODIGO = 0, LGR_CODIGO = 0;
    QString CLI_LIMITE = QStringLiteral("N");
    Currency CLI_LIMITEDBT;
    QString CLI_BLOQUEADO = QStringLiteral("N"), CLI_BRINDE = QStringLiteral("N");
    QString CLI_CARTAO, CLI_MATRICULA, CLI_DOTZID;
    int DOI_CODIGO = 0;
    QString DOC_DOCUMENTO; // as the kind's masked field shows it
    QString CLI_HISTORICO = QStringLiteral(" "); // the free history text (a new customer: one blank)
    bool dataNascimentoInvalida = false;         // the birth date typed is no date (checked last)
};

class CadastroCliente
{
public:
    // One row of the fee box: a fee entry, or a region with its fee entry.
    struct Taxa
    {
        int TXE_CODIGO = 0, REG_CODIGO = 0;
        QString descricao; // TAXA_DESC
        QString REG_NOME;  // the region's name (the district in the district mode)
    };
    struct Convenio
    {
        int CNV_CODIGO = 0;
        QString CNV_NOME;
    };

    // Opens the customer of the code (a new one, with the name, phone and card passed, when there
    // is none); false when the lists or the row could not be read.
    [[nodiscard]] bool Abrir(int CLI_CODIGO, const QString &nome, const QString &fone, const QString &cartao, int TipoVenda,
                             bool documentoObrigatorio);

    DadosCadastroCliente dados;
    bool novo() const { return m_novo; }
    const std::vector<Taxa> &taxas() const { return m_taxas; }
    const std::vector<Convenio> &convenios() const { return m_convenios; }
    const std::vector<tDadosDocIdentificacao> &tiposDocumento() const { return m_tipos; }
    // "T", "R", "B" or another (Part of the store settings), and the caption of the fee box.
    QString modoTaxa() const { return m_modoTaxa; }
    QString legendaTaxa() const;
    bool taxaFixa() const { return m_taxaFixa; }
    bool areaAtuacao() const { return m_areaAtuacao; }
    bool documentoObrigatorio() const { return m_obrigatorio; }
    // The key the fee box writes: the fee entry in mode "T", the region in every other mode.
    int chaveTaxa() const { return m_modoTaxa == QLatin1String("T") ? dados.TXE_CODIGO : dados.REG_CODIGO; }

    // The description of a fee row: the name, the value with the currency symbol and/or the percentage.
    static QString DescricaoTaxa(const QString &REG_NOME, bool trabValor, bool trabPercentual, Currency valor, Currency percentual);
    // The house number lies in the street's active ranges; the region of the range that holds it.
    [[nodiscard]] bool ValidarArea(int LGR_CODIGO, int numero, int *REG_CODIGO = nullptr) const;
    // The street registry's street of a postal code: 0 rows says "CEP não cadastrado." and clears
    // the address; with one row the address, postal code and street are taken. The row count.
    int ExibirLogradouro(const QString &cep);

    // The active streets of the store for the street lookup (those whose postal code contains
    // the code given, when one is), ordered by type and name; empty when none or unreadable.
    struct Logradouro
    {
        int LGR_CODIGO = 0;
        QString LGR_LOGRADOURO, LGR_CEP;
        int LGR_INFERIOR = 0, LGR_SUPERIOR = 0;
        QString REG_NOME;
    };
    static std::vector<Logradouro> Logradouros(const QString &cep);
    // One street of the registry as the street-registry layout shows it: its postal code, its
    // type's name and its region; false when the registry has no active street of that code.
    struct RuaRegistro
    {
        QString LGR_CEP, TPL_DESCRICAO;
        int REG_CODIGO = 0;
    };
    [[nodiscard]] static bool DadosLogradouro(int LGR_CODIGO, RuaRegistro &rua);
    // The postal code last taken from the street registry (on opening, from the street lookup or
    // by postal code), so that a code typed over it is noticed.
    QString cepRegistro;

    // A document number with digits: as many digits as its kind's mask has positions and, for a
    // kind with a validation routine, accepted by it; false after "Número do(a) <kind> inválido.".
    // A number without digits passes (it is not given).
    [[nodiscard]] bool ValidarDocumento(int DOI_CODIGO, const QString &documento) const;
    // The city of a code as the registration shows it beside the code ("NAME - UF"); false when the
    // code is not registered.
    [[nodiscard]] static bool ExibirCidade(int CID_CODIGO, QString &cidade);

    // "Confirmar [F5]": the checks, in order, each with its message; then the row is stored and
    // committed. True when stored (dados.CLI_CODIGO holds the code).
    [[nodiscard]] bool Gravar();
    // The last save was refused for the birth date ("Data Inválida.").
    bool recusouData() const { return m_recusouData; }

private:
    [[nodiscard]] bool validar();
    [[nodiscard]] bool unico(const QString &coluna, const SqlValue &valor, QString &quem) const;
    [[nodiscard]] int documento(quint8 componente);
    [[nodiscard]] bool escrever(quint8 componente);

    bool m_novo = true;
    bool m_recusouData = false;
    int m_tipoVenda = 0;
    bool m_obrigatorio = false;
    bool m_taxaFixa = false;
    bool m_areaAtuacao = false;
    QString m_modoTaxa;
    std::vector<Taxa> m_taxas;
    std::vector<Convenio> m_convenios;
    std::vector<tDadosDocIdentificacao> m_tipos;
};
