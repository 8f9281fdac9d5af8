import { KitField, KitSelect } from '@/ui/kit';
import { eventLabel, type SportsEvent } from './sportsModel';

/** The select over the meet's events that are not cancelled, with a caption per event. */
export function EventPicker({
  events,
  value,
  onChange,
  caption,
}: {
  events: SportsEvent[];
  value: string;
  onChange: (id: string) => void;
  caption: (e: SportsEvent) => string;
}) {
  const open = events.filter((e) => e.status !== 'CANCELLED');
  return (
    <KitField label="Event">
      <KitSelect
        placeholder="Choose an event…"
        options={open.map((e) => [e.id, `${eventLabel(e)} (${caption(e)})`] as const)}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}
