// "Total Points", which the questions decide once there are any.
import { KitField, KitInput } from '@/ui/kit';

export function TotalPointsField({
  value,
  questionCount,
  onChange,
}: {
  value: string;
  questionCount: number;
  onChange: (value: string) => void;
}) {
  const auto = questionCount > 0;
  return (
    <KitField
      label="Total Points"
      hint={auto ? 'Auto-calculated from the questions below' : undefined}
    >
      <KitInput
        type="number"
        min={0}
        placeholder="100"
        disabled={auto}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}
