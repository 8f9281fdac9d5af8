// Labelled fields bound to one key of a form's draft, so a form lists its fields instead of
// wiring each input to its key by hand.
import { KitField, KitInput, KitSelect, type KitOption } from '@/ui/kit';

type TextKeys<D> = { [K in keyof D]: D[K] extends string ? K : never }[keyof D];

interface Bound<D> {
  label: string;
  field: TextKeys<D>;
  draft: D;
  set: (patch: Partial<D>) => void;
}

export function DraftInput<D>({
  label,
  field,
  draft,
  set,
  placeholder,
}: Bound<D> & { placeholder?: string }) {
  return (
    <KitField label={label}>
      <KitInput
        placeholder={placeholder}
        value={draft[field] as string}
        onChange={(e) => set({ [field]: e.target.value } as Partial<D>)}
      />
    </KitField>
  );
}

export function DraftSelect<D>({
  label,
  field,
  draft,
  set,
  options,
}: Bound<D> & { options: readonly KitOption[] }) {
  return (
    <KitField label={label}>
      <KitSelect
        options={options}
        value={draft[field] as string}
        onChange={(e) => set({ [field]: e.target.value } as Partial<D>)}
      />
    </KitField>
  );
}
