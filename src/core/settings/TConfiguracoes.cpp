#include "core/settings/TConfiguracoes.h"

void TConfiguracoes::carregar(std::vector<Campo> campos)
{
    m_campos = std::move(campos);
    m_edicao.clear();
    m_editando = false;
    m_ativo = true;
}

void TConfiguracoes::Close()
{
    m_campos.clear();
    m_edicao.clear();
    m_editando = false;
    m_ativo = false;
}

int TConfiguracoes::indice(const QString &nome) const
{
    const auto &c = atuais();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList TConfiguracoes::nomes() const
{
    QStringList out;
    for (const auto &c : atuais())
        out << c.nome;
    return out;
}

SqlValue TConfiguracoes::FieldByName(const QString &nome) const
{
    const int i = indice(nome);
    return i < 0 ? SqlValue() : atuais()[size_t(i)].valor;
}

void TConfiguracoes::Edit()
{
    if (m_editando)
        return;
    m_edicao = m_campos;
    m_editando = true;
}

void TConfiguracoes::SetFieldByName(const QString &nome, const SqlValue &valor)
{
    const int i = indice(nome);
    if (i >= 0)
        atuais()[size_t(i)].valor = valor;
    else
        atuais().push_back({nome.toUpper(), valor, SqlValue()});
    m_ativo = true;
}

void TConfiguracoes::Post()
{
    if (!m_editando)
        return;
    m_campos = std::move(m_edicao);
    m_edicao.clear();
    m_editando = false;
}

void TConfiguracoes::Cancel()
{
    m_edicao.clear();
    m_editando = false;
}

std::vector<TConfiguracoes::Campo> TConfiguracoes::alterados() const
{
    std::vector<Campo> out;
    for (const auto &c : m_campos)
        if (!(c.valor == c.original))
            out.push_back(c);
    return out;
}

void TConfiguracoes::marcarGravado()
{
    for (auto &c : m_campos)
        c.original = c.valor;
}
