import { KitButton } from '@/ui/kit';

/** Move up, move down and remove for one entry of a list. */
export function ListButtons({
  index,
  count,
  name,
  onMove,
  onRemove,
}: {
  index: number;
  count: number;
  /** What the entry is called, for the buttons' accessible names. */
  name: string;
  onMove: (from: number, to: number) => void;
  onRemove: () => void;
}) {
  return (
    <span>
      <KitButton
        kind="ghost"
        aria-label={`Move ${name} up`}
        disabled={index === 0}
        onClick={() => onMove(index, index - 1)}
      >
        ↑
      </KitButton>
      <KitButton
        kind="ghost"
        aria-label={`Move ${name} down`}
        disabled={index === count - 1}
        onClick={() => onMove(index, index + 1)}
      >
        ↓
      </KitButton>
      <KitButton kind="danger" aria-label={`Remove ${name}`} onClick={onRemove}>
        Remove
      </KitButton>
    </span>
  );
}
