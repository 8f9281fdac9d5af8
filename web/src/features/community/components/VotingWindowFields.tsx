// When a poll's voting opens and closes, as the two forms that open a poll ask for them.
import { KitField, KitInput } from '@/ui/kit';

export function VotingWindowFields({
  opens,
  closes,
  onOpens,
  onCloses,
}: {
  opens: string;
  closes: string;
  onOpens: (value: string) => void;
  onCloses: (value: string) => void;
}) {
  return (
    <>
      <KitField label="Voting opens *">
        <KitInput type="datetime-local" value={opens} onChange={(e) => onOpens(e.target.value)} />
      </KitField>
      <KitField label="Voting closes">
        <KitInput type="datetime-local" value={closes} onChange={(e) => onCloses(e.target.value)} />
      </KitField>
    </>
  );
}
