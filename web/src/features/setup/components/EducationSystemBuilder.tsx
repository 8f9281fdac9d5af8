import { useRef, useState } from 'react';
import type { EducationSystem } from '@/config/educationSystems';
import { KitButton, KitInput, KitModal, useNotify } from '@/ui/kit';
import {
  assembleSystem,
  componentTotal,
  educationSystemProblem,
  totalsHundred,
  type BuilderForm,
  type CategoryRow,
  type ComponentRow,
  type NamedRow,
} from '../educationSystemRules';
import styles from './EducationSystemBuilder.module.css';

interface BuilderProps {
  onSave: (system: EducationSystem) => void;
  onCancel: () => void;
}

/** Rounds away the floating-point dust of typed decimals for display only. */
const shownTotal = (sum: number) => Math.round(sum * 100) / 100;

/** "Build your own education system": a school whose system is not among the templates. */
export function EducationSystemBuilder({ onSave, onCancel }: BuilderProps) {
  const notify = useNotify();
  const counter = useRef(0);
  const nextId = () => `es-${++counter.current}`;
  const row = (): NamedRow => ({ id: nextId(), name: '' });
  const component = (): ComponentRow => ({ id: nextId(), name: '', percentage: '' });
  const category = (): CategoryRow => ({ id: nextId(), name: '', classes: [row()] });

  const [form, setForm] = useState<BuilderForm>(() => ({
    name: '',
    terms: [row()],
    components: [component(), component()],
    categories: [category()],
  }));

  const total = componentTotal(form.components);
  const patch = (next: Partial<BuilderForm>) => setForm((f) => ({ ...f, ...next }));
  const editIn = <T extends NamedRow>(rows: T[], id: string, change: Partial<T>) =>
    rows.map((r) => (r.id === id ? { ...r, ...change } : r));
  const editCategory = (id: string, change: (c: CategoryRow) => CategoryRow) =>
    patch({ categories: form.categories.map((c) => (c.id === id ? change(c) : c)) });

  const save = () => {
    const system = assembleSystem(form);
    const problem = educationSystemProblem(system);
    if (problem) {
      notify('error', problem);
      return;
    }
    onSave(system);
  };

  return (
    <KitModal
      title="Build your own education system"
      onClose={onCancel}
      onSave={save}
      saveLabel="Use this system"
    >
      <div className={styles.builder}>
        <label className={styles.field}>
          <span className={styles.heading}>System name</span>
          <KitInput
            placeholder="e.g. My School's System"
            value={form.name}
            onChange={(e) => patch({ name: e.target.value })}
          />
        </label>

        <section className={styles.section} aria-label="Terms">
          <h3 className={styles.heading}>Terms</h3>
          {form.terms.map((term, i) => (
            <div className={styles.row} key={term.id}>
              <KitInput
                aria-label={`Term ${i + 1}`}
                placeholder="Term name"
                value={term.name}
                onChange={(e) =>
                  patch({ terms: editIn(form.terms, term.id, { name: e.target.value }) })
                }
              />
              <RemoveButton
                label={`Remove term ${i + 1}`}
                onClick={() => patch({ terms: form.terms.filter((t) => t.id !== term.id) })}
              />
            </div>
          ))}
          <KitButton kind="ghost" onClick={() => patch({ terms: [...form.terms, row()] })}>
            Add term
          </KitButton>
        </section>

        <section className={styles.section} aria-label="Grading components">
          <h3 className={styles.heading}>
            Grading components{' '}
            <span className={totalsHundred(total) ? styles.totalGood : styles.totalBad}>
              ({shownTotal(total)}% of 100%)
            </span>
          </h3>
          {form.components.map((c, i) => (
            <div className={styles.row} key={c.id}>
              <KitInput
                aria-label={`Component ${i + 1} name`}
                placeholder="e.g. First CA"
                value={c.name}
                onChange={(e) =>
                  patch({ components: editIn(form.components, c.id, { name: e.target.value }) })
                }
              />
              <KitInput
                className={styles.percent}
                aria-label={`Component ${i + 1} percentage`}
                placeholder="%"
                inputMode="decimal"
                value={c.percentage}
                onChange={(e) =>
                  patch({
                    components: editIn(form.components, c.id, { percentage: e.target.value }),
                  })
                }
              />
              <RemoveButton
                label={`Remove component ${i + 1}`}
                onClick={() => patch({ components: form.components.filter((x) => x.id !== c.id) })}
              />
            </div>
          ))}
          <KitButton
            kind="ghost"
            onClick={() => patch({ components: [...form.components, component()] })}
          >
            Add grading component
          </KitButton>
        </section>

        <section className={styles.section} aria-label="Categories & classes">
          <h3 className={styles.heading}>Categories &amp; classes</h3>
          {form.categories.map((cat, i) => (
            <div className={styles.category} key={cat.id}>
              <div className={styles.row}>
                <KitInput
                  aria-label={`Category ${i + 1}`}
                  placeholder="Category name, e.g. Primary"
                  value={cat.name}
                  onChange={(e) => editCategory(cat.id, (c) => ({ ...c, name: e.target.value }))}
                />
                <RemoveButton
                  label={`Remove category ${i + 1}`}
                  onClick={() =>
                    patch({ categories: form.categories.filter((c) => c.id !== cat.id) })
                  }
                />
              </div>
              <div className={styles.classes}>
                {cat.classes.map((cls, j) => (
                  <div className={styles.row} key={cls.id}>
                    <KitInput
                      aria-label={`Category ${i + 1} class ${j + 1}`}
                      placeholder="Class name, e.g. Primary 1"
                      value={cls.name}
                      onChange={(e) =>
                        editCategory(cat.id, (c) => ({
                          ...c,
                          classes: editIn(c.classes, cls.id, { name: e.target.value }),
                        }))
                      }
                    />
                    <RemoveButton
                      label={`Remove class ${j + 1} of category ${i + 1}`}
                      onClick={() =>
                        editCategory(cat.id, (c) => ({
                          ...c,
                          classes: c.classes.filter((x) => x.id !== cls.id),
                        }))
                      }
                    />
                  </div>
                ))}
                <KitButton
                  kind="ghost"
                  onClick={() =>
                    editCategory(cat.id, (c) => ({ ...c, classes: [...c.classes, row()] }))
                  }
                >
                  Add class
                </KitButton>
              </div>
            </div>
          ))}
          <KitButton
            kind="ghost"
            onClick={() => patch({ categories: [...form.categories, category()] })}
          >
            Add category
          </KitButton>
        </section>
      </div>
    </KitModal>
  );
}

function RemoveButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      className={styles.remove}
      aria-label={label}
      title={label}
      onClick={onClick}
    >
      ×
    </button>
  );
}
