// A list of short texts as removable tags, with an input that adds one by Enter or "Add".
import { X } from 'lucide-react';
import { useState } from 'react';
import { KitButton, KitInput } from '@/ui/kit';
import { withTag } from '../facilityRules';
import styles from './AssetForm.module.css';

export function TagEditor({
  tags,
  onChange,
  placeholder,
  label,
}: {
  tags: readonly string[];
  onChange: (tags: string[]) => void;
  placeholder: string;
  label: string;
}) {
  const [text, setText] = useState('');
  const add = () => {
    onChange(withTag(tags, text));
    setText('');
  };
  return (
    <div className={styles.stack}>
      {tags.length ? (
        <ul className={styles.tags} aria-label={label}>
          {tags.map((tag) => (
            <li key={tag} className={styles.tag}>
              {tag}
              <button
                type="button"
                className={styles.iconButton}
                aria-label={`Remove ${tag}`}
                onClick={() => onChange(tags.filter((t) => t !== tag))}
              >
                <X size={14} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      <div className={styles.inline}>
        <KitInput
          aria-label={label}
          placeholder={placeholder}
          value={text}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== 'Enter') return;
            e.preventDefault();
            add();
          }}
        />
        <KitButton kind="ghost" onClick={add}>
          Add
        </KitButton>
      </div>
    </div>
  );
}
