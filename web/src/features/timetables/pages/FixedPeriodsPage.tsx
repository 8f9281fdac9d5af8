// "Fixed Periods": the week of periods each category of classes follows.
import { useMemo, useState } from 'react';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitButton, KitField, KitPage, KitSelect, useNotify, useSchoolId } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { educationSystemOf } from '@/ui/school/educationSystem';
import { useAppSelector } from '@/ui/store';
import { EventForm } from '../components/EventForm';
import { ReuseDialog } from '../components/ReuseDialog';
import { WeekGrid } from '../components/WeekGrid';
import { useFixedPeriods } from '../hooks/useFixedPeriods';
import { usePeriodLookups } from '../hooks/usePeriodLookups';
import type { PeriodStorage } from '../periodStorage';
import type { WeekEvent } from '../periodWeek';
import styles from '../components/FixedPeriods.module.css';

export function FixedPeriodsPage({ storage }: { storage?: PeriodStorage } = {}) {
  const schoolId = useSchoolId('admin');
  const school = useAppSelector((state) => state.school.school);
  const categoryKey = JSON.stringify(
    educationSystemOf(school)?.categories.map((c) => c.name) ?? [],
  );
  const categories = useMemo(() => {
    const names = (JSON.parse(categoryKey) as string[]).filter(Boolean);
    return names.length ? names : ['General'];
  }, [categoryKey]);
  const lookups = usePeriodLookups(schoolId);
  const page = useFixedPeriods({
    schoolId,
    categories,
    stored: lookups.storedRead ? lookups.stored : null,
    storage,
  });
  const notify = useNotify();
  const [eventAt, setEventAt] = useState<{ day: number; period: number } | null>(null);
  const [reuseOpen, setReuseOpen] = useState(false);

  const status = page.saving ? 'Saving...' : lookups.loading ? 'Loading...' : '';
  const others = page.working.filter(
    (e) => e.category !== page.category && e.constraints.length > 0,
  );

  const addEvent = (event: WeekEvent) => {
    if (!eventAt) return;
    const week = page.week.map((d, i) =>
      i !== eventAt.day
        ? d
        : {
            ...d,
            periods: d.periods.map((p, j) =>
              j !== eventAt.period ? p : { ...p, events: [event, ...(p.events ?? []).slice(1)] },
            ),
          },
    );
    page.changeWeek(week);
    setEventAt(null);
  };

  return (
    <KitPage
      title="Fixed Periods"
      hint="Fixed periods are periods that are set for all classes in the school. They are usually used for assembly, lunch, and other school-wide activities."
      actions={
        <>
          <KitButton kind="ghost" disabled={page.saving} onClick={() => setReuseOpen(true)}>
            Reuse periods from other categories
          </KitButton>
          <KitButton kind="ghost" disabled={page.saving} onClick={page.reset}>
            Reset
          </KitButton>
          <KitButton kind="ghost" busy={page.saving} onClick={() => void page.saveAll()}>
            Save All
          </KitButton>
          <KitButton busy={page.saving} onClick={() => void page.saveCategory()}>
            Save Category
          </KitButton>
        </>
      }
    >
      <div className={styles.controls}>
        <KitField
          label="Select Category"
          hint="Select the category for which you want to edit the fixed periods."
        >
          <KitSelect
            aria-label="Select Category"
            value={page.category}
            options={categories.map((c) => [c, titleCase(c)] as const)}
            onChange={(e) => page.setCategory(e.target.value)}
          />
        </KitField>
        <KitField
          label="When I save changes"
          hint="Class timetables keep their lessons either way. A lesson is only removed when its period is removed or becomes a fixed period."
        >
          <KitSelect
            aria-label="When I save changes"
            value={page.applyNow ? 'true' : 'false'}
            options={[
              ['false', 'Ask each class teacher to accept them'],
              ['true', 'Update class timetables straight away'],
            ]}
            onChange={(e) => page.setApplyNow(e.target.value === 'true')}
          />
        </KitField>
        <p className={styles.status} role="status">
          {status}
        </p>
      </div>
      <p className={styles.note}>
        You are editing the periods of the <strong>{titleCase(page.category)}</strong> category.
      </p>
      {!lookups.loading && !page.weekSaved ? (
        <p className={styles.note} role="note">
          No periods are saved for this category yet. The week below is a starting point: until it
          is saved, teacher availability and class timetables have no periods to use.
        </p>
      ) : null}
      <WeekGrid
        week={page.week}
        onChange={page.changeWeek}
        onError={(message) => notify('error', message)}
        onEditEvent={(day, period) => setEventAt({ day, period })}
        disabled={page.saving}
      />
      {eventAt ? (
        <EventForm
          event={page.week[eventAt.day]?.periods[eventAt.period]?.events?.[0] ?? undefined}
          choices={lookups.choices}
          onAdd={addEvent}
          onClose={() => setEventAt(null)}
        />
      ) : null}
      {reuseOpen ? (
        <ReuseDialog
          entries={others}
          onClose={() => setReuseOpen(false)}
          onPick={(category) => {
            page.reuse(category);
            setReuseOpen(false);
          }}
        />
      ) : null}
      {page.askDraft ? (
        <DialogFrame
          label="Draft"
          title="Draft"
          onClose={page.dismissDraft}
          keepOpen
          footer={
            <>
              <KitButton kind="ghost" onClick={page.discardDraft}>
                Discard draft
              </KitButton>
              <KitButton onClick={page.loadDraft}>Load draft</KitButton>
            </>
          }
        >
          <p className={styles.note}>Found a draft in your storage. Do you want to load it?</p>
        </DialogFrame>
      ) : null}
    </KitPage>
  );
}
