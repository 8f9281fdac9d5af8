// ID cards: the settings and their form, the drawing, the photo pipeline and the card cache.
export * from './cardSettings';
export * from './cardText';
export * from './cardTypes';
export * from './cardCache';
export * from './photoPipeline';
export * from './offlinePhotos';
export * from './cardPreparation';
export * from './cardDrawing';
export { CardSettingsForm } from './CardSettingsForm';
export * from './cardSchool';
export { cardCache, cardPhotos } from './cardServices';
export { useCardSettings, type CardSettingsState } from './useCardSettings';
