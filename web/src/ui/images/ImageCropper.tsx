import { useState } from 'react';
import Cropper, { type Area } from 'react-easy-crop';
import { DialogFrame } from '../dialog/DialogFrame';
import { dialogButton } from '../dialog/dialogButtons';
import { cropImage, loadImage } from './cropImage';
import styles from './Upload.module.css';

export interface ImageCropperProps {
  src: string;
  onCrop: (blob: Blob) => void;
  onCancel: () => void;
  /** The type of a picture with no transparent parts; one with them is always a PNG. */
  outputType?: string;
  quality?: number;
}

const ASPECTS: { label: string; ratio: number | undefined }[] = [
  { label: 'Free', ratio: undefined },
  { label: '1 : 1', ratio: 1 },
  { label: '4 : 3', ratio: 4 / 3 },
  { label: '16 : 9', ratio: 16 / 9 },
  { label: '3 : 4', ratio: 3 / 4 },
];

export function ImageCropper({
  src,
  onCrop,
  onCancel,
  outputType = 'image/jpeg',
  quality = 0.92,
}: ImageCropperProps) {
  const [crop, setCrop] = useState({ x: 0, y: 0 });
  const [zoom, setZoom] = useState(1);
  const [rotation, setRotation] = useState(0);
  const [aspect, setAspect] = useState<number | undefined>(1);
  const [area, setArea] = useState<Area | null>(null);
  const [working, setWorking] = useState(false);

  const save = async () => {
    if (!area) return;
    setWorking(true);
    try {
      const image = await loadImage(src);
      onCrop(await cropImage(image, area, rotation, outputType, quality));
    } catch (err) {
      console.error('[ImageCropper] crop failed:', err);
    } finally {
      setWorking(false);
    }
  };

  return (
    <DialogFrame
      label="Crop image"
      title="Crop image"
      onClose={onCancel}
      closeGlyph="✕"
      bodyClassName={styles.cropBody}
      footer={
        <>
          <span className={dialogButton.spacer} />
          <button type="button" className={dialogButton.secondary} onClick={onCancel}>
            Cancel
          </button>
          <button
            type="button"
            className={dialogButton.primary}
            disabled={!area || working}
            onClick={() => void save()}
          >
            {working ? 'Processing…' : 'Crop & Save'}
          </button>
        </>
      }
    >
      <div className={styles.cropArea}>
        <Cropper
          image={src}
          crop={crop}
          zoom={zoom}
          rotation={rotation}
          aspect={aspect}
          objectFit="contain"
          showGrid
          onCropChange={setCrop}
          onZoomChange={setZoom}
          onRotationChange={setRotation}
          onCropComplete={(_area, pixels) => setArea(pixels)}
        />
      </div>
      <div className={styles.cropControls}>
        <label className={styles.slider}>
          Zoom
          <input
            type="range"
            min={1}
            max={3}
            step={0.01}
            value={zoom}
            onChange={(e) => setZoom(Number(e.target.value))}
          />
        </label>
        <label className={styles.slider}>
          Rotate
          <input
            type="range"
            min={-180}
            max={180}
            step={1}
            value={rotation}
            onChange={(e) => setRotation(Number(e.target.value))}
          />
        </label>
        <div className={styles.aspects} role="group" aria-label="Aspect">
          {ASPECTS.map((a) => (
            <button
              key={a.label}
              type="button"
              aria-pressed={aspect === a.ratio}
              className={aspect === a.ratio ? styles.chipOn : styles.chip}
              onClick={() => setAspect(a.ratio)}
            >
              {a.label}
            </button>
          ))}
        </div>
      </div>
    </DialogFrame>
  );
}
