// The policy categories: add, rename in place, hide or show, and move up or down.
import { counted } from '@tvh/common/naming/counted';
import { ArrowDown, ArrowUp } from 'lucide-react';
import { useState } from 'react';
import { KitButton, KitInput, KitPage } from '@/ui/kit';
import { usePolicyCategories, type PolicyCategory } from '../hooks/usePolicyCategories';
import { categoryLabel, movedNames } from '../model/policyRules';
import layout from '../components/communityLayout.module.css';
import styles from './PolicyPages.module.css';

export function PolicyCategoriesPage() {
  const cats = usePolicyCategories();
  const [name, setName] = useState('');
  const [renaming, setRenaming] = useState<{ from: string; to: string } | null>(null);
  const names = cats.categories.map((c) => c.name);
  const count = cats.categories.length;

  async function add() {
    const trimmed = name.trim();
    if (!trimmed) return;
    if (await cats.add(trimmed)) setName('');
  }

  async function finishRename() {
    if (!renaming) return;
    const next = renaming.to.trim();
    setRenaming(null);
    if (!next || next === renaming.from) return;
    await cats.rename(renaming.from, next);
  }

  function move(index: number, by: -1 | 1) {
    const next = movedNames(names, index, by);
    if (next) void cats.reorder(next);
  }

  return (
    <KitPage title="Policy Categories" hint={counted(count, 'category', 'categories')}>
      <div className={styles.addRow}>
        <KitInput
          aria-label="New category name"
          placeholder="New category name"
          value={name}
          onChange={(e) => setName(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') void add();
          }}
        />
        <KitButton disabled={!name.trim()} onClick={() => void add()}>
          Add
        </KitButton>
      </div>
      {count === 0 ? (
        <p className={layout.empty}>
          {cats.loading
            ? 'Loading categories…'
            : 'No categories yet — add one above to start filing policies.'}
        </p>
      ) : (
        <ul className={layout.rows} aria-label="Categories">
          {cats.categories.map((c: PolicyCategory, i) => (
            <li key={c.name} className={c.isVisible ? layout.row : `${layout.row} ${layout.muted}`}>
              <KitButton
                kind="ghost"
                aria-label="Move up"
                title="Move up"
                disabled={i === 0}
                onClick={() => move(i, -1)}
              >
                <ArrowUp size={16} aria-hidden="true" />
              </KitButton>
              <KitButton
                kind="ghost"
                aria-label="Move down"
                title="Move down"
                disabled={i === count - 1}
                onClick={() => move(i, 1)}
              >
                <ArrowDown size={16} aria-hidden="true" />
              </KitButton>
              {renaming?.from === c.name ? (
                <KitInput
                  aria-label={`Rename ${c.name}`}
                  autoFocus
                  value={renaming.to}
                  onChange={(e) => setRenaming({ from: c.name, to: e.target.value })}
                  onBlur={() => void finishRename()}
                  onKeyDown={(e) => {
                    if (e.key === 'Enter') void finishRename();
                    if (e.key === 'Escape') setRenaming(null);
                  }}
                />
              ) : (
                <span className={styles.name}>{categoryLabel(c)}</span>
              )}
              <span className={layout.rowActions}>
                <KitButton kind="ghost" onClick={() => setRenaming({ from: c.name, to: c.name })}>
                  Rename
                </KitButton>
                <KitButton kind="ghost" onClick={() => void cats.setVisible(c.name, !c.isVisible)}>
                  {c.isVisible ? 'Hide' : 'Show'}
                </KitButton>
              </span>
            </li>
          ))}
        </ul>
      )}
    </KitPage>
  );
}
