// A card made ready to draw: its photo through the photo pipeline and its code as a QR image.
import QRCode from 'qrcode';
import type { IdCard, PreparedCard } from './cardTypes';
import { PEOPLE_PHOTO, type PhotoSource } from './photoPipeline';

export function cardQrImage(cardText: string): Promise<string> {
  return QRCode.toDataURL(cardText, { margin: 1, width: 600, errorCorrectionLevel: 'M' });
}

export const photoKey = (card: IdCard) =>
  `${card.kind === 'staff' ? 'staffPhoto:' : 'photo:'}${card.id}`;

export async function prepareCard(card: IdCard, photos: PhotoSource): Promise<PreparedCard> {
  const [photo, qr] = await Promise.all([
    photos.get(card.image, PEOPLE_PHOTO, photoKey(card)),
    card.cardText ? cardQrImage(card.cardText).catch(() => null) : Promise.resolve(null),
  ]);
  return { ...card, photo, qr };
}
