// A prize students can ask for with their coins. The numbers go to the server as entered; an
// empty "how many" means no limit.
import { useState } from 'react';
import { KitField, KitInput, KitModal } from '@/ui/kit';
import { useDialogSave } from './useDialogSave';
import styles from './engagement.module.css';

export interface ShopPrize {
  id: string;
  title: string;
  description?: string | null;
  cost: number;
  stock?: number | null;
  maxPerStudent: number;
  isActive: boolean;
  pending?: number | null;
  fulfilled?: number | null;
}

export function PrizeForm({
  prize,
  onSave,
  onClose,
}: {
  prize: ShopPrize | null;
  onSave: (input: Record<string, unknown>) => Promise<boolean>;
  onClose: () => void;
}) {
  const [title, setTitle] = useState(prize?.title ?? '');
  const [description, setDescription] = useState(prize?.description ?? '');
  const [cost, setCost] = useState(String(prize?.cost ?? 200));
  const [stock, setStock] = useState(
    prize?.stock === null || prize?.stock === undefined ? '' : String(prize.stock),
  );
  const [most, setMost] = useState(String(prize?.maxPerStudent ?? 1));
  const [shown, setShown] = useState(prize?.isActive ?? true);
  const dialog = useDialogSave(onSave, onClose);

  const save = () =>
    dialog.save({
      title,
      description,
      cost: Number(cost),
      stock: stock.trim() === '' ? null : Number(stock),
      maxPerStudent: Number(most),
      isActive: shown,
    });

  return (
    <KitModal
      title={prize ? 'Edit prize' : 'New prize'}
      onClose={onClose}
      onSave={() => void save()}
      saving={dialog.saving}
      saveLabel="Save prize"
    >
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            value={title}
            maxLength={60}
            placeholder="Lunch with the principal"
            onChange={(e) => setTitle(e.target.value)}
          />
        </KitField>
        <KitField label="Description (optional)">
          <KitInput
            value={description}
            maxLength={200}
            onChange={(e) => setDescription(e.target.value)}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Cost (coins)">
            <KitInput
              type="number"
              min={1}
              max={100000}
              value={cost}
              onChange={(e) => setCost(e.target.value)}
            />
          </KitField>
          <KitField label="How many to give (empty = no limit)">
            <KitInput
              type="number"
              min={0}
              value={stock}
              onChange={(e) => setStock(e.target.value)}
            />
          </KitField>
        </div>
        <KitField label="Most one student can get">
          <KitInput
            type="number"
            min={1}
            max={100}
            value={most}
            onChange={(e) => setMost(e.target.value)}
          />
        </KitField>
        <label className={styles.tick}>
          <input type="checkbox" checked={shown} onChange={(e) => setShown(e.target.checked)} />
          Show in the shop
        </label>
        <p className={styles.muted}>
          Students earn one coin for every point they earn. Price a prize so it takes a few weeks of
          regular effort — you can see typical points on the Overview page.
        </p>
      </div>
    </KitModal>
  );
}
