// Who the school is: about, history, core values, the leadership team and the anthem.
import { useState } from 'react';
import { KitButton, KitField, KitInput } from '@/ui/kit';
import { EditorScreen } from '../components/EditorScreen';
import { RichField, Section, TextField } from '../components/fields';
import { ImageField } from '../components/ImageField';
import { ListButtons } from '../components/ListButtons';
import { SaveBar } from '../components/SaveBar';
import { listOf, moved, text, useWebsiteSection } from '../hooks/useWebsiteSection';
import { withValue } from '../model/editing';
import type { Leader, WebsiteContent } from '../model/types';
import styles from '../website.module.css';

const MAX_LEADERS = 40;
export const LEADER_NEEDS_NAME = 'Every leadership entry needs a name before you can save.';

const pick = (d: Partial<WebsiteContent>) => ({
  aboutHtml: text(d.aboutHtml),
  historyHtml: text(d.historyHtml),
  coreValues: listOf(d.coreValues).map(text),
  leadership: listOf(d.leadership).map(
    (p): Leader => ({
      id: p.id,
      name: text(p.name),
      title: text(p.title),
      photo: text(p.photo),
      bioHtml: text(p.bioHtml),
    }),
  ),
  anthemHtml: text(d.anthemHtml),
});
type About = ReturnType<typeof pick>;

/** Each leader's place on the site is their place in the list. */
const beforeSave = (v: About) => ({
  ...v,
  leadership: v.leadership.map((p, order) => ({ ...p, order })),
});

export function AboutPage() {
  const section = useWebsiteSection(pick, beforeSave);
  const v = section.value;
  const set = section.setValue;
  const [typed, setTyped] = useState('');
  const setLeader = (i: number, patch: Partial<Leader>) =>
    set((c) => ({
      ...c,
      leadership: c.leadership.map((p, j) => (j === i ? { ...p, ...patch } : p)),
    }));
  const problem = v && v.leadership.some((p) => !p.name.trim()) ? LEADER_NEEDS_NAME : null;
  return (
    <EditorScreen title="About" hint="Tell visitors who you are." ready={!!v}>
      {v ? (
        <>
          <Section title="About the school">
            <RichField
              label="About the school"
              value={v.aboutHtml}
              onChange={(aboutHtml) => set((c) => ({ ...c, aboutHtml }))}
            />
            <RichField
              label="History (optional)"
              value={v.historyHtml}
              onChange={(historyHtml) => set((c) => ({ ...c, historyHtml }))}
            />
          </Section>
          <Section title="Core values">
            <ul className={styles.chips} aria-label="Core values">
              {v.coreValues.map((value) => (
                <li key={value} className={styles.chip}>
                  {value}
                  <KitButton
                    kind="ghost"
                    aria-label={`Remove ${value}`}
                    onClick={() =>
                      set((c) => ({ ...c, coreValues: c.coreValues.filter((x) => x !== value) }))
                    }
                  >
                    ×
                  </KitButton>
                </li>
              ))}
            </ul>
            <div className={styles.row}>
              <KitField label="Add a value">
                <KitInput
                  value={typed}
                  maxLength={120}
                  placeholder="Integrity"
                  onChange={(e) => setTyped(e.target.value)}
                />
              </KitField>
              <KitButton
                kind="ghost"
                onClick={() => {
                  set((c) => ({ ...c, coreValues: withValue(c.coreValues, typed) }));
                  setTyped('');
                }}
              >
                Add
              </KitButton>
            </div>
          </Section>
          <Section
            title="Leadership team"
            hint="Only what you type here is shown - staff records stay private."
          >
            {v.leadership.map((p, i) => {
              const name = p.name.trim() || `Person ${i + 1}`;
              return (
                <Section
                  key={p.id ?? `new-${i}`}
                  title={name}
                  actions={
                    <ListButtons
                      index={i}
                      count={v.leadership.length}
                      name={name}
                      onMove={(from, to) =>
                        set((c) => ({ ...c, leadership: moved(c.leadership, from, to) }))
                      }
                      onRemove={() =>
                        set((c) => ({ ...c, leadership: c.leadership.filter((_, j) => j !== i) }))
                      }
                    />
                  }
                >
                  <TextField
                    label="Name"
                    value={p.name}
                    max={120}
                    onChange={(v2) => setLeader(i, { name: v2 })}
                  />
                  <TextField
                    label="Role"
                    value={p.title}
                    max={120}
                    placeholder="Vice Principal"
                    onChange={(title) => setLeader(i, { title })}
                  />
                  <ImageField
                    label="Photo"
                    value={p.photo}
                    onChange={(photo) => setLeader(i, { photo })}
                  />
                  <RichField
                    label="Short bio (optional)"
                    value={p.bioHtml}
                    onChange={(bioHtml) => setLeader(i, { bioHtml })}
                  />
                </Section>
              );
            })}
            {v.leadership.length < MAX_LEADERS ? (
              <div>
                <KitButton
                  kind="ghost"
                  onClick={() =>
                    set((c) => ({
                      ...c,
                      leadership: [
                        ...c.leadership,
                        { name: '', title: '', photo: '', bioHtml: '' },
                      ],
                    }))
                  }
                >
                  + Add person
                </KitButton>
              </div>
            ) : null}
          </Section>
          <Section title="School anthem">
            <RichField
              label="School anthem (optional)"
              value={v.anthemHtml}
              onChange={(anthemHtml) => set((c) => ({ ...c, anthemHtml }))}
            />
          </Section>
          <SaveBar
            dirty={section.dirty}
            problem={problem}
            onUndo={section.undo}
            onSave={() => void section.save()}
          />
        </>
      ) : null}
    </EditorScreen>
  );
}
