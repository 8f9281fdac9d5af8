import { STAFF_TITLES } from '@tvh/common/naming/staffTitles';
import { KitInput } from '../kit/KitControls';

export interface StaffTitleInputProps {
  value: string;
  onChange: (title: string) => void;
  className?: string;
  disabled?: boolean;
  listId?: string;
}

export const STAFF_TITLE_MAX = 20;

/** A free title field (any honorific fits) that suggests the usual ones. */
export function StaffTitleInput({
  value,
  onChange,
  className,
  disabled,
  listId = 'staff-title-options',
}: StaffTitleInputProps) {
  return (
    <>
      <KitInput
        type="text"
        className={className}
        value={value ?? ''}
        onChange={(e) => onChange(e.target.value)}
        maxLength={STAFF_TITLE_MAX}
        placeholder="Mr, Mrs, Miss, Dr…"
        list={listId}
        disabled={disabled}
        aria-label="Title"
      />
      <datalist id={listId}>
        {STAFF_TITLES.map((title) => (
          <option key={title} value={title} />
        ))}
      </datalist>
    </>
  );
}
