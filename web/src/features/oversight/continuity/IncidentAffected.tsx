// What an incident affects: classes, staff and devices by name, and for a staff shortage a
// cover plan for each affected teacher.
import { CalendarClock } from 'lucide-react';
import type { ContinuityIncident } from '@tvh/common/continuity/incidentModel';
import { KitButton } from '@/ui/kit';
import styles from './Continuity.module.css';
import type { RosterPerson, RosterSection } from './useIncidentRoster';

const NONE = 'None recorded';

export interface AffectedNames {
  classes: string[];
  staff: { id: string; name: string; isTeacher: boolean }[];
}

/** Names from the server on a staff screen, else from this computer's records. */
export function affectedNames(
  incident: ContinuityIncident,
  local: boolean,
  sections: RosterSection[],
  staff: RosterPerson[],
): AffectedNames {
  const { affected } = incident;
  if (!local) {
    return {
      classes: affected.classSectionNames ?? [],
      staff: (affected.staffPeople ?? []).map((p) => ({ ...p, isTeacher: false })),
    };
  }
  return {
    classes: affected.classSections.map(
      (id) => sections.find((s) => s.id === id)?.label || 'A class not on this computer',
    ),
    staff: affected.staff.map((id) => {
      const person = staff.find((p) => p.id === id);
      return { id, name: person?.name || 'Staff member', isTeacher: person?.isTeacher ?? false };
    }),
  };
}

export function IncidentAffected({
  names,
  devices,
  canPlanCover,
  onPlanCover,
}: {
  names: AffectedNames;
  devices: string[];
  canPlanCover: boolean;
  onPlanCover: (teacherId: string) => void;
}) {
  const teachers = canPlanCover ? names.staff.filter((p) => p.isTeacher) : [];
  return (
    <section className={styles.panel} aria-label="Affected">
      <h2 className={styles.sectionTitle}>Affected</h2>
      <p className={styles.line}>Classes: {names.classes.join(', ') || NONE}</p>
      <p className={styles.line}>Staff: {names.staff.map((p) => p.name).join(', ') || NONE}</p>
      {teachers.length > 0 ? (
        <div className={styles.itemActions}>
          {teachers.map((p) => (
            <KitButton
              key={p.id}
              kind="ghost"
              aria-label={`Plan cover for ${p.name}`}
              onClick={() => onPlanCover(p.id)}
            >
              <CalendarClock size={14} aria-hidden /> Plan cover
            </KitButton>
          ))}
        </div>
      ) : null}
      <p className={styles.line}>Devices: {devices.join(', ') || NONE}</p>
    </section>
  );
}
