#pragma once
// The settings record: one field per settings key of the store, read and written by the key's
// name (case-insensitive). A key the store never set reads as null: empty text, 0.
// Edit, set and Post change the in-memory copy only; the saver writes what changed.
#include "core/db/SqlValue.h"

#include <QStringList>
#include <vector>

class TConfiguracoes
{
public:
    struct Campo
    {
        QString nome;
        SqlValue valor;     // null when the key has no value
        SqlValue original;  // as loaded
    };

    // Replaces every field (the loader's pivot); the record becomes active and unmodified.
    void carregar(std::vector<Campo> campos);
    void Close();
    bool Active() const { return m_ativo; }

    bool hasField(const QString &nome) const { return indice(nome) >= 0; }
    QStringList nomes() const;
    // The value of the key; null for a key without a field.
    SqlValue FieldByName(const QString &nome) const;

    // Edit starts a change; SetFieldByName adds a field when the key is new; Post keeps the
    // changes, Cancel drops them. Setting outside Edit changes the record at once.
    void Edit();
    void SetFieldByName(const QString &nome, const SqlValue &valor);
    void Post();
    void Cancel();
    bool emEdicao() const { return m_editando; }

    // Fields whose value differs from the loaded one (null told from empty).
    std::vector<Campo> alterados() const;
    // After a save: the present values become the loaded ones.
    void marcarGravado();

private:
    int indice(const QString &nome) const;
    std::vector<Campo> &atuais() { return m_editando ? m_edicao : m_campos; }
    const std::vector<Campo> &atuais() const { return m_editando ? m_edicao : m_campos; }

    std::vector<Campo> m_campos;
    std::vector<Campo> m_edicao;
    bool m_editando = false;
    bool m_ativo = false;
};
