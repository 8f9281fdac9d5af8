// A book's catalogue fields, as the administrator and the library staff both fill them in.
import type { ReactNode } from 'react';
import { KitField, KitInput, KitSelect } from '@/ui/kit';
import styles from '../components/AssetForm.module.css';
import { BOOK_CATEGORIES, categoryWords } from './libraryRules';

export interface BookFieldValues {
  title: string;
  author: string;
  isbn: string;
  category: string;
  copies: string;
}

export function BookFields({
  value,
  onChange,
  titleLabel = 'Title *',
  categoryLabel = categoryWords,
  children,
}: {
  value: BookFieldValues;
  onChange: (patch: Partial<BookFieldValues>) => void;
  /** The staff screen does not mark the title as required; the administrator's forms do. */
  titleLabel?: string;
  /** The staff screen names categories in sentence case, the administrator's in title case. */
  categoryLabel?: (category: string) => string;
  /** More fields, placed after the category and before the copies. */
  children?: ReactNode;
}) {
  return (
    <div className={styles.grid}>
      <KitField label={titleLabel}>
        <KitInput value={value.title} onChange={(e) => onChange({ title: e.target.value })} />
      </KitField>
      <KitField label="Author">
        <KitInput value={value.author} onChange={(e) => onChange({ author: e.target.value })} />
      </KitField>
      <KitField label="ISBN">
        <KitInput value={value.isbn} onChange={(e) => onChange({ isbn: e.target.value })} />
      </KitField>
      <KitField label="Category">
        <KitSelect
          options={BOOK_CATEGORIES.map((c) => [c, categoryLabel(c)] as const)}
          value={value.category}
          onChange={(e) => onChange({ category: e.target.value })}
        />
      </KitField>
      {children}
      <KitField label="Copies">
        <KitInput
          type="number"
          min={1}
          value={value.copies}
          onChange={(e) => onChange({ copies: e.target.value })}
        />
      </KitField>
    </div>
  );
}
