// The assignment lists' search box and status choice, shared by the teacher's and the
// administrator's pages.
import { Search, X } from 'lucide-react';
import { KitInput } from '@/ui/kit';

export const STATUS_CHOICES = [
  ['', 'All statuses'],
  ['DRAFT', 'Draft'],
  ['PUBLISHED', 'Published'],
  ['CLOSED', 'Closed'],
  ['ARCHIVED', 'Archived'],
] as const;

export function AssignmentSearch({
  value,
  onChange,
  className,
}: {
  value: string;
  onChange: (text: string) => void;
  className?: string;
}) {
  return (
    <label className={className}>
      <Search size={14} aria-hidden />
      <KitInput
        aria-label="Search assignments"
        placeholder="Search assignments…"
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
      {value ? (
        <button type="button" aria-label="Clear search" onClick={() => onChange('')}>
          <X size={14} aria-hidden />
        </button>
      ) : null}
    </label>
  );
}
